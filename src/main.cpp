// Zamieniacz: converts a whole number between decimal and binary notation,
// in a dialogue at the console.

#include "dialogue.hpp"
#include "stream_errors.hpp"

int main()
{
    try {
        run_dialogue();
        // What is still buffered must arrive too, or the run failed.
        show_output();
        return 0;
    } catch (const StreamError& error) {
        report(error);
        return 1;
    }
}
