// SPDX-License-Identifier: MIT
// The program run once, in an instance of its own (its static state is a
// first run's): `page` is what its console operations use (see
// console_browser.cpp), `words` its arguments after its name. A promise of
// its exit status.
'use strict';

// The wasm, gzipped in the program's script, decompressed and compiled
// once for every run of the page: begun as soon as this script is read, so
// that the browser does it while the page sets up its terminal.
const zamieniaczModule = (() => {
    const packed = Uint8Array.from(atob(zamieniaczWasmGzip), (character) => character.charCodeAt(0));
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
})();

async function runZamieniacz(page, words) {
    const compiled = await zamieniaczModule;
    const program = await createZamieniacz({
        page,
        instantiateWasm: (imports, received) => {
            WebAssembly.instantiate(compiled, imports).then((instance) => received(instance, compiled));
            return {};
        },
    });
    const argv = ['zamieniacz'].concat(words);
    const vector = program._malloc(4 * (argv.length + 1));
    argv.forEach((word, index) => {
        const size = program.lengthBytesUTF8(word) + 1;
        const text = program._malloc(size);
        program.stringToUTF8(word, text, size);
        program.HEAPU32[(vector >> 2) + index] = text;
    });
    program.HEAPU32[(vector >> 2) + argv.length] = 0;
    return program.ccall('main', 'number', ['number', 'number'], [argv.length, vector], {async: true});
}
