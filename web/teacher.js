// SPDX-License-Identifier: MIT
// The teacher's page: the sheet or the key of a set, as the program writes
// them (--sheet and --answers with --set=LINE), a page of paper for each
// pupil where the program starts one with a form feed; what the program
// refuses, in its own words.
'use strict';

(function () {
    const usageError = 2;
    const form = document.getElementById('paper-form');
    const paper = document.getElementById('paper');
    const refusal = document.getElementById('refusal');
    const print = document.getElementById('print');

    // The program's console for a run that reads nothing: what it writes is
    // kept, standard output and error alike (a refused line leaves nothing
    // on standard output), and read as text once the run has ended.
    function keptOutput() {
        const written = [];
        return {
            text: () => new TextDecoder().decode(Uint8Array.from(written.flatMap((bytes) => [...bytes]))),
            write: (bytes) => written.push(bytes),
            readLine: () => Promise.resolve(null),
            readKeyByte: () => Promise.resolve(0x0a),
            byteWithin: () => Promise.resolve(false),
            setKeyMode: () => {},
            lineEchoed: () => true,
        };
    }

    function show(text) {
        paper.replaceChildren(...text.split('\f').map((page) => {
            const block = document.createElement('pre');
            block.textContent = page;
            return block;
        }));
    }

    form.addEventListener('submit', async (event) => {
        event.preventDefault();
        refusal.textContent = '';
        paper.replaceChildren();
        print.disabled = true;
        const words = ['--' + event.submitter.value, '--set=' + form.elements.set.value];
        const pupils = form.elements.pupils.value.trim();
        if (pupils !== '') {
            words.push('--pupils=' + pupils);
        }
        const output = keptOutput();
        const status = await runZamieniacz(output, words);
        const text = output.text();
        if (status === 0) {
            show(text);
            print.disabled = false;
            return;
        }
        // A usage error ends with a pointer to --help, which is for a shell.
        const lines = text.split('\n').filter((line) => line !== '');
        refusal.textContent = (status === usageError ? lines.slice(0, -1) : lines).join('\n');
    });

    print.addEventListener('click', () => window.print());
})();
