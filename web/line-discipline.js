// SPDX-License-Identifier: MIT
// What a kernel's terminal does between the keyboard and the program, for a
// page, which has no kernel terminal: the line editing and echo of line mode
// as a Linux terminal does them by default (stty sane with iutf8), key mode
// as the key wait sets it (no echo, no line editing, the interrupt keys
// still on), and the output processing (a line feed starts a new line).
//
// The keys arrive as the bytes a terminal sends (UTF-8); the program reads
// lines and key bytes through promises, which the wasm waits on.
//
// A paste of a thousand conversions must not hold the page: what is drawn
// goes to the screen in one write per turn of the event loop, not a write a
// byte, and input that is already there is handed over with a turn of the
// event loop now and then, so that the page draws and answers meanwhile.
'use strict';

// How long the program may run on input already typed before the page has
// its turn again.
const lineDisciplineSliceMs = 50;
// In the typed input, where a read of a line ends without a line feed: an
// end of input (Ctrl-D on an empty line), and the end of a line handed over
// as it is (Ctrl-D in a line; what is left of a key wait).
const endOfInput = -1;
const endOfChunk = -2;

class LineDiscipline {
    // `screen.write(bytes)` draws bytes; `interrupted(name)` is told the
    // key that ended the program ("Ctrl-C", "Ctrl-\\"); `waiting(what, said)`
    // is told "line" or "key" when the program starts waiting for fresh
    // input, with the text the program wrote since it last waited (its lines
    // without the escape sequences, not the echo: what a screen reader should
    // say now), and "running" when it has what it waited for.
    constructor(screen, interrupted, waiting) {
        this.screen = screen;
        this.interrupted = interrupted;
        this.waiting = waiting;
        this.said = '';
        this.decoder = new TextDecoder();
        this.keyMode = false;
        this.ended = false;
        this.line = [];          // the line being edited, as bytes
        // What was typed and not read yet, in its order: the bytes of lines
        // ended, of keys typed in key mode, and the two ends above. It is
        // read in place from `readAt`, so that a long paste is not moved
        // at each key wait; `lineEnds` counts its line feeds and ends.
        this.typed = [];
        this.readAt = 0;
        this.lineEnds = 0;
        this.unechoedUntil = 0;  // what lies before it was typed with echo off
        this.lastEchoed = true;  // whether the line read last was shown as it was typed
        this.column = 0;         // where the cursor is, as the output processing counts
        this.lineColumn = 0;     // where the line being edited began
        this.literalNext = false;
        this.lineReader = null;
        this.keyReader = null;
        this.byteWatcher = null;
        this.output = [];        // drawn at the end of this turn of the event loop
        this.sliceStart = now();
    }

    // Bytes from the keyboard, as the terminal sends them.
    receive(bytes) {
        for (const byte of bytes) {
            if (this.ended) {
                return;
            }
            this.keyMode ? this.receiveKey(byte) : this.receiveInLine(byte);
        }
        this.flush();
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
        this.enqueue(byte === 0x0d ? 0x0a : byte);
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
                this.enqueue(endOfInput);
            } else {
                this.endLine();
                this.enqueue(endOfChunk);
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
        for (const byte of this.line) {
            this.enqueue(byte);
        }
        this.line = [];
    }

    enqueue(item) {
        this.typed.push(item);
        if (item === 0x0a || item < 0) {
            this.lineEnds += 1;
        }
    }

    // The next item of what was typed, taken.
    dequeue() {
        const item = this.typed[this.readAt];
        this.readAt += 1;
        if (item === 0x0a || item < 0) {
            this.lineEnds -= 1;
        }
        // What was read goes once it is the larger part.
        if (this.readAt > 4096 && this.readAt * 2 > this.typed.length) {
            this.typed = this.typed.slice(this.readAt);
            this.unechoedUntil = Math.max(0, this.unechoedUntil - this.readAt);
            this.readAt = 0;
        }
        return item;
    }

    // Whether a key byte is there to read; the ends of lines are no key.
    holdsKeyByte() {
        while (this.readAt < this.typed.length && this.typed[this.readAt] < 0) {
            this.dequeue();
        }
        return this.readAt < this.typed.length;
    }

    // The next line as bytes, a line feed or an end ending it, or null at
    // an end of input; with whether it was shown as it was typed. An end of
    // input comes only where a line begins: bytes before it always end with
    // a line feed or the end of a chunk.
    takeLine() {
        this.lastEchoed = this.readAt >= this.unechoedUntil;
        const bytes = [];
        for (;;) {
            const item = this.dequeue();
            if (item === endOfInput) {
                return null;
            }
            if (item !== endOfChunk) {
                bytes.push(item);
            }
            if (item === endOfChunk || item === 0x0a) {
                return Uint8Array.from(bytes);
            }
        }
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
        this.draw(Uint8Array.from(bytes));
    }

    // The program's output.
    write(bytes) {
        this.said += this.decoder.decode(bytes, {stream: true});
        this.draw(bytes);
    }

    // What the program wrote since it last waited, as words, once.
    takeSaid() {
        const said = plainText(this.said);
        this.said = '';
        return said;
    }

    // Output, the program's and the echo alike: a line feed is CR LF on the
    // screen, and the column is counted as the terminal counts it.
    draw(bytes) {
        if (this.output.length === 0) {
            setTimeout(() => this.flush(), 0);
        }
        for (const byte of bytes) {
            if (byte === 0x0a) {
                this.output.push(0x0d);
            }
            this.output.push(byte);
            this.column = byte === 0x0a ? 0 : advance(this.column, byte);
        }
    }

    // What was written so far, to the screen.
    flush() {
        if (this.output.length > 0) {
            this.screen.write(Uint8Array.from(this.output));
            this.output = [];
        }
    }

    // Key mode on: what was typed and not read yet, ended lines and the line
    // being edited alike, is read key by key first. Key mode off: what is
    // left was typed with echo off, or has been shown already; as a Linux
    // terminal hands it over, it is read as it is, a line at a time, not
    // edited and not shown again (the program counts all of it unseen, as
    // it does at a terminal), and the line after it starts afresh.
    setKeyMode(on) {
        if (on === this.keyMode) {
            return;
        }
        this.keyMode = on;
        if (on) {
            this.endLine();
        } else if (this.readAt < this.typed.length) {
            // A read takes what is left up to its end; where that is a line
            // feed or an end already, no line of nothing comes after it.
            const last = this.typed[this.typed.length - 1];
            if (last !== 0x0a && last >= 0) {
                this.enqueue(endOfChunk);
            }
            this.unechoedUntil = this.typed.length;
        }
    }

    readLine() {
        return this.read('lineReader', 'line');
    }

    readKeyByte() {
        return this.read('keyReader', 'key');
    }

    // A read: what is there already is handed over at once, but not for
    // longer than a slice at a time; then the page has its turn first.
    read(reader, what) {
        return new Promise((resolve) => {
            this[reader] = resolve;
            if (now() - this.sliceStart < lineDisciplineSliceMs) {
                this.take(reader, what);
                return;
            }
            this.flush();
            setTimeout(() => {
                this.sliceStart = now();
                this.take(reader, what);
            }, 0);
        });
    }

    take(reader, what) {
        this.wake();
        if (this[reader] !== null) {
            this.flush();
            this.sliceStart = now();
            this.waiting(what, this.takeSaid());
        }
    }

    // Whether the line read last was shown as it was typed: not one typed
    // during a key wait, with echo off.
    lineEchoed() {
        return this.lastEchoed;
    }

    // Whether a key byte comes within `milliseconds`; none is taken.
    byteWithin(milliseconds) {
        if (this.holdsKeyByte()) {
            return Promise.resolve(true);
        }
        this.flush();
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
        if (this.lineReader !== null && this.lineEnds > 0) {
            const reader = this.lineReader;
            this.lineReader = null;
            this.waiting('running');
            reader(this.takeLine());
        }
        if (this.keyMode && this.holdsKeyByte()) {
            if (this.keyReader !== null) {
                const reader = this.keyReader;
                this.keyReader = null;
                this.waiting('running');
                reader(this.dequeue());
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
            this.readAt === this.typed.length;
    }

    // The program ends: nothing it waits for comes any more.
    end() {
        this.flush();
        this.ended = true;
        this.lineReader = null;
        this.keyReader = null;
        this.byteWatcher = null;
    }
}

// Text as a screen reader should have it: without the escape sequences
// (the clear of the screen, the window's title) and the other controls, a
// line a line, the blank lines gone.
function plainText(text) {
    return text
        .replace(/\x1b\[[0-?]*[ -/]*[@-~]/g, '')
        .replace(/\x1b\][^\x07\x1b]*(\x07|\x1b\\)?/g, '')
        .replace(/\x1b./g, '')
        .replace(/[\x00-\x09\x0b-\x1f\x7f]/g, '')
        .split('\n').map((line) => line.trim()).filter((line) => line.length > 0).join('\n');
}

function now() {
    return typeof performance === 'object' ? performance.now() : Date.now();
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
