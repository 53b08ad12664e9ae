// SPDX-License-Identifier: MIT
// The page: a terminal of 80 columns and 24 rows (xterm.js, drawn as text in
// the page), smaller where the window is, the program run in it, and a line
// under it once the program has ended. Enter then starts the program afresh,
// in a new instance: its static state is the first run's.
'use strict';

(function () {
    const columns = 80;
    const rows = 24;
    const largestFont = 16;
    const smallestFont = 12;
    const status = document.getElementById('status');
    const terminal = new Terminal({
        cols: columns,
        rows: rows,
        fontSize: largestFont,
        fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Consolas, monospace',
        scrollback: 1000,
        cursorBlink: false,
        // The screen's rows as text a screen reader can read.
        screenReaderMode: true,
    });
    terminal.open(document.getElementById('terminal'));
    // The field that takes the keys, named in the page's language.
    terminal.textarea.setAttribute('aria-label', 'Klawiatura programu Zamieniacz');
    // xterm.js's own live region says what is drawn, echo and all, is
    // emptied at every key, stops after 21 lines with a message in English,
    // and lags behind: the page's own says the program's new lines instead.
    for (const region of document.querySelectorAll('#terminal .live-region')) {
        region.setAttribute('aria-live', 'off');
        region.setAttribute('aria-hidden', 'true');
    }
    const said = document.getElementById('said');
    fitToWindow();
    window.addEventListener('resize', fitToWindow);
    terminal.focus();

    // The terminal within the window, as a phone or a small window has it:
    // the font smaller, down to 12 px, before the columns drop below 80;
    // then as many columns as the window holds at 12 px, lines longer than
    // that wrapped as a terminal of that width wraps them. Rows as the
    // window's height holds, at most 24. A resize or a turn of the phone
    // sizes it afresh.
    function fitToWindow() {
        const box = document.getElementById('terminal');
        const padding = (element, sides) => sides.reduce((sum, side) =>
            sum + parseFloat(getComputedStyle(element)['padding' + side]), 0);
        const width = document.documentElement.clientWidth - padding(document.body, ['Left', 'Right']) -
            padding(box, ['Left', 'Right']);
        const below = document.body.getBoundingClientRect().bottom - box.getBoundingClientRect().bottom;
        const height = window.innerHeight - box.getBoundingClientRect().top - padding(box, ['Top', 'Bottom']) -
            Math.max(0, below);
        let size = largestFont;
        terminal.options.fontSize = size;
        while (size > smallestFont && cell().width * columns > width) {
            size -= 1;
            terminal.options.fontSize = size;
        }
        const fitting = Math.max(20, Math.floor(width / cell().width));
        const high = Math.max(8, Math.min(rows, Math.floor(height / cell().height)));
        terminal.resize(Math.min(columns, fitting), high);
    }

    // The size of a character cell at the font size set, as xterm.js
    // measured it: its own figure, which no public call gives (the fit
    // add-on reads it the same way), of the version the lockfile pins; the
    // phone tests count the columns by it.
    function cell() {
        return terminal._core._renderService.dimensions.css.cell;
    }

    // The program's arguments from the address: index.html?args=-p+--seed=7,
    // split at blanks, which + stands for (a + itself is %2B).
    function programArguments() {
        const given = new URLSearchParams(window.location.search).get('args');
        return given === null ? [] : given.split(/\s+/).filter((word) => word.length > 0);
    }

    // What the program waits for, for tests and assistive technology: "line",
    // "key", "running" while it works, "ended"; and how many times it has
    // started to wait, so that a test knows a wait is a new one.
    let waits = 0;
    function setState(state) {
        if (state === 'line' || state === 'key') {
            waits += 1;
            document.body.dataset.waits = String(waits);
        }
        document.body.dataset.state = state;
    }

    // What the screen shows once everything written so far is drawn: its
    // rows without the blanks at their ends and without the empty rows at
    // the bottom, the cursor, and the line under the terminal once the
    // program has ended. For tests, and tools that read the page.
    window.zamieniaczScreen = () => new Promise((resolve) => terminal.write('', () => {
        const buffer = terminal.buffer.active;
        const lines = [];
        for (let row = 0; row < terminal.rows; row += 1) {
            const line = buffer.getLine(buffer.viewportY + row);
            lines.push(line === undefined ? '' : line.translateToString(true).replace(/ +$/, ''));
        }
        while (lines.length > 0 && lines[lines.length - 1] === '') {
            lines.pop();
        }
        resolve({
            text: lines.join('\n'),
            row: buffer.cursorY + buffer.baseY - buffer.viewportY,
            column: buffer.cursorX,
            ended: document.body.dataset.state === 'ended' ? status.textContent : null,
            size: {columns: terminal.cols, rows: terminal.rows},
        });
    }));

    let run = null;  // the line discipline of the program running now

    // What the program wrote since it last waited, said once when it waits
    // again; a key wait, which shows nothing, said in words. Emptied while
    // the program works, so that the same text (the menu again) is said again.
    function say(state, text) {
        if (state === 'running') {
            said.textContent = '';
            return;
        }
        said.textContent = state === 'key' ? (text + '\nProgram czeka na dowolny klawisz.').trim() : text;
    }

    function ended(message) {
        setState('ended');
        status.textContent = message + ' Nacisnij Enter, aby uruchomic go ponownie.';
    }

    async function start() {
        status.textContent = '';
        let finished = false;
        const discipline = new LineDiscipline(terminal, (key) => {
            finished = true;
            ended('Program przerwany klawiszami ' + key + '.');
        }, (state, text) => {
            if (!finished) {
                setState(state);
                say(state, text);
            }
        });
        run = discipline;
        setState('running');
        let message;
        try {
            const code = await runZamieniacz(discipline, programArguments());
            message = 'Program zakonczyl dzialanie (kod wyjscia ' + code + ').';
        } catch (error) {
            message = 'Program zakonczyl dzialanie bledem (' + error + ').';
        }
        if (!finished) {
            finished = true;
            discipline.end();
            say('line', discipline.takeSaid());
            ended(message);
        }
    }

    // Tab and Shift-Tab at a line of which nothing is typed move the focus
    // out of the terminal, as out of a form's field (WCAG 2.1.2); anywhere
    // else, and in the key wait, Tab is the key it is.
    terminal.attachCustomKeyEventHandler((event) => !(event.key === 'Tab' && !event.ctrlKey &&
        !event.altKey && !event.metaKey && run !== null && run.atEmptyLine()));

    // Back to the page (the browser's Back), the keys go to the terminal
    // again, not to the link that was followed.
    window.addEventListener('pageshow', () => terminal.focus());

    // What the textarea takes without a key: Enter from an on-screen
    // keyboard that sends a line break as text, and text typed so where
    // xterm.js, in its screen-reader mode, leaves it to the keys' events.
    let keyDown = false;
    terminal.textarea.addEventListener('keydown', () => {
        keyDown = true;
    }, true);
    terminal.textarea.addEventListener('keyup', () => {
        keyDown = false;
    }, true);
    terminal.textarea.addEventListener('beforeinput', (event) => {
        if (keyDown || event.isComposing) {
            return;
        }
        let text = null;
        if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
            text = '\r';
        } else if (event.inputType === 'insertText' && event.data) {
            text = event.data.replace(/\r?\n/g, '\r');
        }
        if (text !== null) {
            event.preventDefault();
            typed(text);
        }
    });

    terminal.onData((data) => typed(data));

    function typed(data) {
        const bytes = new TextEncoder().encode(data);
        if (document.body.dataset.state === 'ended') {
            if (bytes.includes(0x0d)) {
                // xterm.js draws what is written in its own time, later: the
                // reset waits for everything the ended run wrote (its ^C
                // among it), which would otherwise come after it, on the
                // new run's screen. Meanwhile a second Enter starts nothing.
                setState('running');
                terminal.write('', () => {
                    terminal.reset();
                    start();
                });
            }
            return;
        }
        run.receive(bytes);
    }

    // Installable and usable offline where the page is served; a page opened
    // from a folder (file://) has neither, and needs neither.
    if (window.location.protocol === 'https:' || window.location.protocol === 'http:') {
        const manifest = document.createElement('link');
        manifest.rel = 'manifest';
        manifest.href = 'manifest.webmanifest';
        document.head.appendChild(manifest);
        if ('serviceWorker' in navigator) {
            keepUpToDate(navigator.serviceWorker);
        }
    }

    // The worker is registered under the digest of the build being served,
    // asked for past every cache: a new build is a new worker's address,
    // which the browser fetches whole (its own check of the same address is
    // conditional, and a zip rebuilt with the same dates would pass it). A
    // new worker takes over at once; this page still runs the files it came
    // with, and says so. Offline, the worker in place stays.
    function keepUpToDate(workers) {
        const controlled = workers.controller !== null;
        workers.addEventListener('controllerchange', () => {
            if (controlled) {
                document.getElementById('news').textContent = 'Dostepna jest nowa wersja: odswiez strone.';
            }
        });
        fetch('digest.txt', {cache: 'reload'})
            .then((response) => response.ok ? response.text() : Promise.reject(new Error(response.status)))
            .then((digest) => workers.register('sw.js?d=' + encodeURIComponent(digest.trim())))
            .catch(() => {});
    }

    start();
})();
