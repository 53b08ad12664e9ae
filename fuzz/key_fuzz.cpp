// SPDX-License-Identifier: MIT
// libFuzzer target for the bytes of a key: the key wait's reading of any
// bytes, in every way a terminal may read them.

#include "encodings.hpp"
#include "key_sequence.hpp"
#include "require.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The keys in `bytes` as the wait reads them, `step` bytes at a time (as
// they come) until a key is whole; the last may be cut short by the end of
// the bytes (the pause).
std::vector<std::size_t> key_lengths(std::string_view bytes, Encoding encoding,
                                     std::size_t step = 1)
{
    std::vector<std::size_t> lengths;
    std::size_t start = 0;
    while (start < bytes.size()) {
        KeyParser key(encoding);
        std::size_t length = 0;
        while (start + length < bytes.size() && !key.whole()) {
            length += key.take(bytes.substr(start + length, step));
        }
        require(length > 0 && start + length <= bytes.size());
        lengths.push_back(length);
        start += length;
    }
    return lengths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const Encoding encoding : fuzzed_encodings()) {
        const std::vector<std::size_t> lengths = key_lengths(bytes, encoding);
        // However the bytes come, a byte at a time or all at once, the keys
        // are the same.
        require(key_lengths(bytes, encoding, bytes.size()) == lengths);
        // A whole key is not whole before its last byte: no shorter key
        // would have ended the wait.
        std::size_t start = 0;
        for (const std::size_t length : lengths) {
            const std::string_view key = bytes.substr(start, length);
            if (is_whole_key(key, encoding)) {
                for (std::size_t shorter = 1; shorter < length; ++shorter) {
                    require(!is_whole_key(key.substr(0, shorter), encoding));
                }
            }
            start += length;
        }
        // The keys after a whole key are read the same whatever came
        // before: bytes sent in two writes, split after a whole key, give
        // the same keys as in one.
        if (!lengths.empty() && is_whole_key(bytes.substr(0, lengths[0]), encoding)) {
            const std::vector<std::size_t> rest = key_lengths(bytes.substr(lengths[0]), encoding);
            require(std::vector<std::size_t>(lengths.begin() + 1, lengths.end()) == rest);
        }
    }
    return 0;
}
