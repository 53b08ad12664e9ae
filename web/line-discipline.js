// SPDX-License-Identifier: MIT
// What a kernel's terminal does between the keyboard and the program, for a
// page, which has no kernel terminal: the line editing and echo of line mode
// as a Linux terminal does them by default (stty sane with iutf8), key mode
// as the key wait sets it (no echo, no line editing, the interrupt keys
// still on), and the output processing (a line feed starts a new line).
//
// The keys arrive as the bytes a terminal sends (UTF-8); the program reads
// lines and key bytes through promises, which the wasm waits on.
'use strict';

class LineDiscipline {
    // `screen.write(bytes)` draws bytes; `interrupted(name)` is told the
    // key that ended the program ("Ctrl-C", "Ctrl-\\"); `waiting(what)` is
    // told "line" or "key" when the program starts waiting for fresh input,
    // and "running" when it has what it waited for.
    constructor(screen, interrupted, waiting) {
        this.screen = screen;
        this.interrupted = interrupted;
        this.waiting = waiting;
        this.keyMode = false;
        this.ended = false;
        this.line = [];          // the line being edited, as bytes
        this.lines = [];         // lines ended and not yet read; null is an end of input
        this.keyBytes = [];      // bytes typed in key mode, not yet read
        this.column = 0;         // where the cursor is, as the output processing counts
        this.lineColumn = 0;     // where the line being edited began
        this.literalNext = false;
        this.lineReader = null;
        this.keyReader = null;
        this.byteWatcher = null;
    }

    // Bytes from the keyboard, as the terminal sends them.
    receive(bytes) {
        for (const byte of bytes) {
            if (this.ended) {
                return;
            }
            this.keyMode ? this.receiveKey(byte) : this.receiveInLine(byte);
        }
        this.wake();
    }

    // The signal keys act in both modes; XON and XOFF are flow control, and
    // a page has no job control for Ctrl-Z to stop the program under.
    signalKey(byte) {
        if (byte === 0x03 || byte === 0x1c) {
            // Echoed as ^C where echo is on, as the line is dropped.
            if (!this.keyMode) {
                this.echo(caretNotation(byte));
            }
            this.end();
            this.interrupted(byte === 0x03 ? 'Ctrl-C' : 'Ctrl-\\');
            return true;
        }
        return byte === 0x11 || byte === 0x13 || byte === 0x1a;
    }

    receiveKey(byte) {
        if (this.signalKey(byte)) {
            return;
        }
        // Enter sends CR, which the terminal turns into a line feed in both modes.
        this.keyBytes.push(byte === 0x0d ? 0x0a : byte);
    }

    receiveInLine(byte) {
        if (this.literalNext) {
            this.literalNext = false;
            this.append(byte);
            return;
        }
        if (this.signalKey(byte)) {
            return;
        }
        switch (byte) {
        case 0x0d:
        case 0x0a:
            this.line.push(0x0a);
            this.echo([0x0a]);
            this.endLine();
            return;
        case 0x04:  // Ctrl-D: the line as it is, or the end of input on an empty one
            if (this.line.length === 0) {
                this.lines.push(null);
            } else {
                this.endLine();
            }
            return;
        case 0x7f:  // Backspace
            this.eraseCharacter();
            return;
        case 0x15:  // Ctrl-U
            while (this.line.length > 0) {
                this.eraseCharacter();
            }
            return;
        case 0x17:  // Ctrl-W
            this.eraseWord();
            return;
        case 0x12:  // Ctrl-R: the line shown again on a line of its own
            this.echo(caretNotation(byte).concat([0x0a]));
            this.lineColumn = this.column;
            this.echo(this.line.flatMap(echoOf));
            return;
        case 0x16:  // Ctrl-V: the next key goes into the line as it is
            this.echo([0x5e, 0x08]);
            this.literalNext = true;
            return;
        default:
            this.append(byte);
        }
    }

    append(byte) {
        if (this.line.length === 0) {
            this.lineColumn = this.column;
        }
        this.line.push(byte);
        this.echo(echoOf(byte));
    }

    endLine() {
        this.lines.push(Uint8Array.from(this.line));
        this.line = [];
    }

    // Backspace takes one character, all the bytes of a UTF-8 letter, and
    // wipes the columns its echo took.
    eraseCharacter() {
        if (this.line.length === 0) {
            return;
        }
        let byte = this.line.pop();
        while ((byte & 0xc0) === 0x80 && this.line.length > 0) {
            byte = this.line.pop();
        }
        if (byte === 0x09) {
            // A tab took the columns up to its stop: back to where the rest
            // of the line ends.
            let column = this.lineColumn;
            for (const earlier of this.line) {
                column = echoOf(earlier).reduce(advance, column);
            }
            this.echo(new Array(Math.max(0, this.column - column)).fill(0x08));
            return;
        }
        const width = isControl(byte) ? 2 : 1;
        for (let i = 0; i < width; i++) {
            this.echo([0x08, 0x20, 0x08]);
        }
    }

    // Ctrl-W takes the blanks before the cursor, then the word before them.
    eraseWord() {
        const isWordByte = (byte) => byte >= 0x80 || /[0-9A-Za-z_]/.test(String.fromCharCode(byte));
        while (this.line.length > 0 && (this.line.at(-1) === 0x20 || this.line.at(-1) === 0x09)) {
            this.eraseCharacter();
        }
        while (this.line.length > 0 && isWordByte(this.line.at(-1))) {
            this.eraseCharacter();
        }
    }

    echo(bytes) {
        this.write(Uint8Array.from(bytes));
    }

    // Output, the program's and the echo alike: a line feed is CR LF on the
    // screen, and the column is counted as the terminal counts it.
    write(bytes) {
        const out = [];
        for (const byte of bytes) {
            if (byte === 0x0a) {
                out.push(0x0d);
            }
            out.push(byte);
            this.column = byte === 0x0a ? 0 : advance(this.column, byte);
        }
        this.screen.write(Uint8Array.from(out));
    }

    // Key mode on: what was typed and not read yet, ended lines and the line
    // being edited alike, is read key by key first. Key mode off: what was
    // typed meanwhile and not read goes through line editing now.
    setKeyMode(on) {
        if (on === this.keyMode) {
            return;
        }
        this.keyMode = on;
        if (on) {
            const held = [];
            for (const line of this.lines) {
                if (line !== null) {
                    held.push(...line);
                }
            }
            held.push(...this.line);
            this.lines = [];
            this.line = [];
            this.keyBytes = held.concat(this.keyBytes);
        } else {
            const held = this.keyBytes;
            this.keyBytes = [];
            this.receive(held);
        }
    }

    readLine() {
        return new Promise((resolve) => {
            this.lineReader = resolve;
            this.wake();
            if (this.lineReader !== null) {
                this.waiting('line');
            }
        });
    }

    readKeyByte() {
        return new Promise((resolve) => {
            this.keyReader = resolve;
            this.wake();
            if (this.keyReader !== null) {
                this.waiting('key');
            }
        });
    }

    // Whether a key byte comes within `milliseconds`; none is taken.
    byteWithin(milliseconds) {
        if (this.keyBytes.length > 0) {
            return Promise.resolve(true);
        }
        return new Promise((resolve) => {
            const timer = setTimeout(() => {
                this.byteWatcher = null;
                resolve(false);
            }, milliseconds);
            this.byteWatcher = () => {
                clearTimeout(timer);
                resolve(true);
            };
        });
    }

    wake() {
        if (this.ended) {
            return;
        }
        if (this.lineReader !== null && this.lines.length > 0) {
            const reader = this.lineReader;
            this.lineReader = null;
            this.waiting('running');
            reader(this.lines.shift());
        }
        if (this.keyBytes.length > 0) {
            if (this.keyReader !== null) {
                const reader = this.keyReader;
                this.keyReader = null;
                this.waiting('running');
                reader(this.keyBytes.shift());
            } else if (this.byteWatcher !== null) {
                const watcher = this.byteWatcher;
                this.byteWatcher = null;
                watcher();
            }
        }
    }

    // Whether the program waits for a line of which nothing is typed yet:
    // a blank there means nothing to it (it skips the blanks before a
    // word), so Tab may leave the terminal as it leaves a form's field.
    atEmptyLine() {
        return !this.ended && !this.keyMode && this.lineReader !== null && this.line.length === 0 &&
            this.lines.length === 0;
    }

    // The program ends: nothing it waits for comes any more.
    end() {
        this.ended = true;
        this.lineReader = null;
        this.keyReader = null;
        this.byteWatcher = null;
    }
}

function isControl(byte) {
    return byte < 0x20 || byte === 0x7f;
}

// A control character is echoed as ^ and a letter, the tab and the line feed
// as they are.
function caretNotation(byte) {
    return [0x5e, byte ^ 0x40];
}

function echoOf(byte) {
    return isControl(byte) && byte !== 0x09 && byte !== 0x0a ? caretNotation(byte) : [byte];
}

// The column after `byte` is shown at `column`: a UTF-8 continuation byte
// and a control take none, a tab goes to the next multiple of 8.
function advance(column, byte) {
    if (byte === 0x0d) {
        return 0;
    }
    if (byte === 0x08) {
        return Math.max(0, column - 1);
    }
    if (byte === 0x09) {
        return (column | 7) + 1;
    }
    if (isControl(byte) || (byte & 0xc0) === 0x80) {
        return column;
    }
    return column + 1;
}

if (typeof module === 'object') {
    module.exports = {LineDiscipline};
}
