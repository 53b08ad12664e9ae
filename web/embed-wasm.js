// SPDX-License-Identifier: MIT
// The program's script for the site: emscripten's glue with the wasm after
// it, gzipped and in base64, which the page decompresses with the
// browser's own DecompressionStream (run-program.js). One script, which a
// page opened from file:// can load, at about half the bytes of the wasm
// in base64 as it is.
//     node embed-wasm.js GLUE WASM OUTPUT
'use strict';

const fs = require('fs');
const zlib = require('zlib');

const [glue, wasm, output] = process.argv.slice(2);
// zlib's gzip writes no name and no time: the same wasm, the same bytes.
const packed = zlib.gzipSync(fs.readFileSync(wasm), {level: 9}).toString('base64');
fs.writeFileSync(output, fs.readFileSync(glue, 'utf8') + `\nvar zamieniaczWasmGzip = '${packed}';\n`);
