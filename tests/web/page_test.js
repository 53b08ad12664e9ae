// SPDX-License-Identifier: MIT
// The web page in headless Chromium, against the Linux build on a
// pseudo-terminal: the same keys into both, real key events into the page,
// and the screens compared after every step, once the program waits again
// or has ended. The page from file:// and over localhost; offline from
// localhost after one load; and no request to another origin, ever.
//
//     node page_test.js --web-build DIR --replay SCREEN_REPLAY --program ZAMIENIACZ
//
// Exits 77 (skipped) where the page, the npm tools or Chromium are missing,
// saying why; with ZAMIENIACZ_WEB_TESTS=required that is a failure.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');

const skipped = 77;
const stepLimitMs = 20000;
// Well within CTest's limit, so that the browser is closed by this script
// and not left behind by a kill.
const wholeRunLimitMs = 480000;

function option(name) {
    const at = process.argv.indexOf(name);
    return at > 0 ? process.argv[at + 1] : undefined;
}

function skip(reason) {
    if (process.env.ZAMIENIACZ_WEB_TESTS === 'required') {
        console.error('page_test: cannot run, and the web tests are required here: ' + reason);
        process.exit(1);
    }
    console.log('page_test: skipped: ' + reason);
    process.exit(skipped);
}

const webBuild = path.resolve(option('--web-build'));
const replay = option('--replay');
const program = option('--program');
const site = path.join(webBuild, 'site');
if (!fs.existsSync(path.join(site, 'index.html'))) {
    skip(`the page is not built in ${site}: cmake --workflow --preset web`);
}
let puppeteer;
try {
    puppeteer = require(path.join(webBuild, 'npm', 'node_modules', 'puppeteer-core'));
} catch (error) {
    skip(`puppeteer-core is not installed in ${webBuild}/npm: cmake --workflow --preset web`);
}

// The browser named by CHROMIUM, or the first chromium on PATH.
function findChromium() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const folder of (process.env.PATH || '').split(':')) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = path.join(folder, name);
            if (folder && fs.existsSync(candidate)) {
                return candidate;
            }
        }
    }
    return null;
}
const chromium = findChromium();
if (chromium === null) {
    skip('Chromium is not installed (the Debian package chromium), nor named by CHROMIUM');
}

// The keys of a step: text is typed character by character, the rest are
// named keys and Ctrl with a letter. Each knows the bytes a terminal sends
// for it, which the Linux side gets.
const Enter = {key: 'Enter', bytes: '\r'};
const Escape = {key: 'Escape', bytes: '\x1b'};
const ArrowUp = {key: 'ArrowUp', bytes: '\x1b[A'};
const Backspace = {key: 'Backspace', bytes: '\x7f'};
function ctrl(letter) {
    return {ctrl: letter, bytes: String.fromCharCode(letter.toUpperCase().charCodeAt(0) - 64)};
}
// Text pasted: the page gets it in one go, the Linux side in one write.
function paste(text) {
    return {paste: text, bytes: text};
}
// Text as an on-screen keyboard sends it: inserted, with no key events, a
// line break for Enter.
function onScreen(text) {
    return {text, bytes: text.replace(/\n/g, '\r')};
}
function bytesOfKey(key) {
    return Buffer.from(typeof key === 'string' ? key : key.bytes, 'utf8');
}
function bytesOf(step) {
    return Buffer.concat(step.map(bytesOfKey));
}
// A step for the Linux side: each key in hex, a character of text a key.
function hexKeys(step) {
    const keys = step.flatMap((key) => typeof key === 'string' ? Array.from(key) : [key]);
    return keys.map((key) => bytesOfKey(key).toString('hex')).join(' ');
}

const scenarios = [
    {
        name: 'both conversions, a letter and an arrow at the key waits, 0 to end',
        args: [],
        steps: [[Enter], ['1', Enter], ['13', Enter], ['x'], ['2', Enter], ['101', Enter], [ArrowUp],
            ['0', Enter]],
    },
    {
        name: 'a wrong choice, a lone Escape, a control character, Polish letters erased, Ctrl-U, Ctrl-D',
        args: [],
        steps: [[Enter], ['7', Enter], [Escape], ['1', Enter], ['a', ctrl('a'), 'b', ctrl('b'), Backspace, Enter], ['q'],
            ['2', Enter], ['żó', Backspace, Backspace, '10ł', Enter], ['k'], ['1', Enter],
            ['999', ctrl('u'), '5', Enter], [' '], [ctrl('d')]],
    },
    {
        name: 'Ctrl-D inside a line hands it over, then ends the input',
        args: [],
        steps: [[Enter], ['1', Enter], ['12', ctrl('d')], [ctrl('d')], ['x']],
    },
    {
        name: 'Ctrl-D as the first key ends the program at once',
        args: [],
        steps: [[ctrl('d')]],
    },
    {
        name: 'Ctrl-C in line mode shows ^C',
        args: [],
        steps: [[Enter], ['1', Enter], ['4', ctrl('c')]],
    },
    {
        name: 'Ctrl-C at the key wait shows nothing',
        args: [],
        steps: [[Enter], ['2', Enter], ['11', Enter], [ctrl('c')]],
    },
    {
        name: '--steps, the working of both conversions',
        args: ['--steps'],
        steps: [[Enter], ['1', Enter], ['300', Enter], ['x'], ['2', Enter], ['1011', Enter], ['x'],
            ['0', Enter]],
    },
    {
        name: 'practice with a seed, right and wrong answers, the wait after a mistake, Ctrl-D',
        args: ['-p', '--seed=7', '--tasks=4'],
        steps: [['111010111', Enter], ['5', Enter], [Enter], ['abc', Enter], ['0', Enter], [ctrl('d')]],
    },
    {
        name: 'practice asking for the set and the pupil: wrong lines, the board line, a number, Enter at the end',
        args: ['-p'],
        steps: [['siedem', Enter], ['7 --kinds=u2,u2dec --width=8 --tasks=2', Enter], ['x', Enter], ['12', Enter],
            ['11010110', Enter], [Enter], ['-100', Enter], ['x', Enter]],
    },
    {
        name: 'a paste at the banner: shown once as it comes, conversions and key waits taken from it',
        args: [],
        steps: [[paste('\r1\r5\rx1\r6\rx1\r7\rx0\r')]],
    },
    {
        name: 'a paste into the key wait: not shown, read a line at a time, a line begun in it ended by typing',
        args: [],
        steps: [[Enter], ['1', Enter], ['13', Enter], [paste('x2\r101\ry1\r6')], ['5', Enter], [paste('k0\r')]],
    },
    {
        name: 'an on-screen keyboard: text and Enter inserted as text, no key events',
        args: [],
        steps: [[onScreen('\n')], [onScreen('1'), onScreen('\n')], [onScreen('13\n')], [onScreen('x')],
            [onScreen('2\n')], [onScreen('1'), onScreen('1'), onScreen('\n')], [onScreen('k')], [onScreen('0\n')]],
    },
    {
        name: 'a conversion on the command line',
        args: ['-d', '13', '-b', '1111'],
        steps: [],
    },
];

// The Linux program's screens for a scenario: the first, and one a step.
function linuxScreens(scenario, size = null) {
    return new Promise((resolve, reject) => {
        // A group of its own, so that a hang is ended with everything it started.
        const args = (size === null ? [] : [`--size=${size.columns}x${size.rows}`]).concat(scenario.args);
        const child = childProcess.spawn(replay, args, {detached: true, stdio: ['pipe', 'pipe', 'inherit']});
        let output = '';
        const timer = setTimeout(() => {
            process.kill(-child.pid, 'SIGKILL');
            reject(new Error('screen_replay did not end in time'));
        }, stepLimitMs * (scenario.steps.length + 1));
        child.stdout.on('data', (data) => {
            output += data;
        });
        child.on('close', (code) => {
            clearTimeout(timer);
            if (code !== 0) {
                reject(new Error(`screen_replay ended with ${code}`));
                return;
            }
            resolve(output.trim().split('\n').map((line) => JSON.parse(line)));
        });
        child.stdin.end(scenario.steps.map((step) => hexKeys(step) + '\n').join(''));
    });
}

function address(base, args) {
    return args.length === 0 ? base : base + '?args=' + args.map(encodeURIComponent).join('+');
}

// The page's screen once all it was sent is drawn, its state, and how it ended.
async function pageScreen(page) {
    return page.evaluate(() => window.zamieniaczScreen());
}

async function waitForNextWait(page, waitsBefore) {
    await page.waitForFunction((before) => document.body.dataset.state === 'ended' ||
        Number(document.body.dataset.waits) > before, {timeout: stepLimitMs}, waitsBefore);
}

async function press(page, step) {
    for (const key of step) {
        if (typeof key === 'string') {
            await page.keyboard.type(key);
        } else if (key.text) {
            await page.keyboard.sendCharacter(key.text);
        } else if (key.paste) {
            // As the browser hands a paste over: one event with the text.
            await page.evaluate((text) => {
                const data = new DataTransfer();
                data.setData('text/plain', text);
                document.querySelector('#terminal textarea').dispatchEvent(
                    new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
            }, key.paste);
        } else if (key.ctrl) {
            await page.keyboard.down('Control');
            await page.keyboard.press('Key' + key.ctrl.toUpperCase());
            await page.keyboard.up('Control');
        } else {
            await page.keyboard.press(key.key);
        }
    }
}

function describeScreen(screen) {
    return `cursor at row ${screen.row}, column ${screen.column}:\n` +
        screen.text.split('\n').map((line) => '    |' + line).join('\n');
}

// How the page tells the end the Linux program had.
function expectedEnd(status) {
    if (status < 0) {
        return null;
    }
    if (status === 130) {
        return 'Program przerwany klawiszami Ctrl-C. Nacisnij Enter, aby uruchomic go ponownie.';
    }
    return `Program zakonczyl dzialanie (kod wyjscia ${status}). Nacisnij Enter, aby uruchomic go ponownie.`;
}

function compare(failures, where, linux, shown) {
    if (linux.text !== shown.text || linux.row !== shown.row || linux.column !== shown.column) {
        failures.push(`${where}: the page shows\n${describeScreen(shown)}\nwhere Linux shows\n${describeScreen(linux)}`);
    }
    const end = expectedEnd(linux.status);
    if (end !== shown.ended) {
        failures.push(`${where}: the page's end is ${JSON.stringify(shown.ended)}, expected ${JSON.stringify(end)}`);
    }
}

// Runs a scenario in the page at `base`, against the Linux screens; on a
// phone's screen, if one is given, against the Linux screens of its size.
async function runScenario(browser, base, scenario, linux, requests, phone = null) {
    const failures = [];
    const page = await browser.newPage();
    if (phone !== null) {
        await page.setViewport(phone.viewport);
    }
    page.on('request', (request) => requests.push(request.url()));
    page.on('pageerror', (error) => failures.push('page error: ' + error.message));
    try {
        await page.goto(address(base, scenario.args));
        await waitForNextWait(page, 0);
        if (phone !== null) {
            const size = await page.evaluate(() => window.zamieniaczScreen().then((screen) => screen.size));
            if (JSON.stringify(size) !== JSON.stringify(phone.size)) {
                failures.push(`the terminal is ${JSON.stringify(size)}, expected ${JSON.stringify(phone.size)}`);
            }
            const wide = await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth);
            if (wide) {
                failures.push('the page is wider than the phone\'s screen');
            }
            linux = await linuxScreens(scenario, phone.size);
        }
        compare(failures, 'at the start', linux[0], await pageScreen(page));
        if (linux.length > scenario.steps.length + 1) {
            failures.push('the Linux program shows more screens than the steps');
        }
        for (let index = 0; index < scenario.steps.length && failures.length === 0; index += 1) {
            const before = Number(await page.evaluate(() => document.body.dataset.waits));
            await press(page, scenario.steps[index]);
            await waitForNextWait(page, before);
            if (index + 1 >= linux.length) {
                failures.push(`step ${index + 1} is one after the Linux program has ended`);
                break;
            }
            compare(failures, `after step ${index + 1} (${JSON.stringify(bytesOf(scenario.steps[index]).toString())})`,
                linux[index + 1], await pageScreen(page));
        }
    } catch (error) {
        failures.push(String(error));
    } finally {
        await page.close();
    }
    return failures;
}

// The origins a request may go to: the page's own, wherever it was opened.
const ownOrigins = ['file://', 'data:'];

// The site over http on localhost, as any static host serves it; by dates,
// as many do: Last-Modified, a 304 to an If-Modified-Since not older than
// the file, and no Cache-Control, so that the browser may count a file
// fresh for a tenth of its age. The folder served can change, as a host's
// does when a new build is copied in.
function serve(folder, byDates = false) {
    let root = folder;
    const types = {
        '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
        '.png': 'image/png', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
        '.txt': 'text/plain; charset=utf-8',
    };
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '');
        const file = path.join(root, name === '' ? 'index.html' : name);
        if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404);
            response.end();
            return;
        }
        const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream'};
        if (byDates) {
            const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
            const since = Date.parse(request.headers['if-modified-since'] || '');
            if (!Number.isNaN(since) && since >= modified.getTime()) {
                response.writeHead(304);
                response.end();
                return;
            }
            headers['Last-Modified'] = modified.toUTCString();
        }
        response.writeHead(200, headers);
        response.end(fs.readFileSync(file));
    });
    // Connections a reload keeps open must not hold the close up.
    const sockets = new Set();
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
        ownOrigins.push(`http://localhost:${server.address().port}/`);
        resolve({
        base: `http://localhost:${server.address().port}/index.html`,
        serveFrom: (other) => {
            root = other;
        },
        close: () => new Promise((done) => {
            server.close(done);
            sockets.forEach((socket) => socket.destroy());
        }),
        });
    }));
}

// After Ctrl-C, Enter starts the program afresh: the screen is the one a
// new start shows, and only the new program takes the keys.
async function restartCheck(browser, base, linux, requests) {
    const failures = [];
    const page = await browser.newPage();
    page.on('request', (request) => requests.push(request.url()));
    try {
        await page.goto(base);
        await waitForNextWait(page, 0);
        await press(page, [Enter, '1', Enter]);
        await page.waitForFunction(() => document.body.dataset.waits === '3', {timeout: stepLimitMs});
        await press(page, [ctrl('c')]);
        await waitForNextWait(page, 3);
        for (const [index, step] of [[0, [Enter]], [1, [Enter]]]) {
            const before = Number(await page.evaluate(() => document.body.dataset.waits));
            await press(page, step);
            await waitForNextWait(page, before);
            compare(failures, `after Enter ${index + 1} once ended`, linux[index], await pageScreen(page));
        }
    } catch (error) {
        failures.push(String(error));
    } finally {
        await page.close();
    }
    return failures;
}

// What the page is: Polish, its title, the three ways to start the
// program, the terminal of 80 by 24 within a Chromebook's 1366 by 768 screen
// (less the browser's own bars) and the keys going to it.
async function pageCheck(browser, base) {
    const failures = [];
    const page = await browser.newPage();
    await page.setViewport({width: 1366, height: 640});
    try {
        await page.goto(base);
        await waitForNextWait(page, 0);
        const found = await page.evaluate(() => {
            const terminal = document.getElementById('terminal').getBoundingClientRect();
            return {
                lang: document.documentElement.lang,
                title: document.title,
                links: [...document.querySelectorAll('nav a')].map((link) => [link.textContent, link.getAttribute('href')]),
                fits: terminal.right <= window.innerWidth && terminal.bottom <= window.innerHeight,
                focused: document.activeElement !== null && document.activeElement.closest('#terminal') !== null,
                heading: [...document.querySelectorAll('h1')].map((heading) => heading.textContent),
                input: document.activeElement === null ? null : document.activeElement.getAttribute('aria-label'),
            };
        });
        const expected = {
            lang: 'pl',
            title: 'Zamieniacz',
            links: [['Zamieniacz', 'index.html'], ['Krok po kroku', 'index.html?args=--steps'],
                ['Cwiczenia', 'index.html?args=--practice'], ['Dla nauczyciela: arkusz i klucz', 'teacher.html']],
            fits: true,
            focused: true,
            heading: ['Zamieniacz: liczby dziesietne i dwojkowe'],
            input: 'Klawiatura programu Zamieniacz',
        };
        if (JSON.stringify(found) !== JSON.stringify(expected)) {
            failures.push(`the page is ${JSON.stringify(found)}, expected ${JSON.stringify(expected)}`);
        }
    } catch (error) {
        failures.push(String(error));
    } finally {
        await page.close();
    }
    return failures;
}

// Where the keyboard's focus is: "terminal", the text of a link, or "".
async function focusedOn(page) {
    return page.evaluate(() => {
        const element = document.activeElement;
        if (element !== null && element.closest('#terminal') !== null) {
            return 'terminal';
        }
        return element !== null && element.tagName === 'A' ? element.textContent : '';
    });
}

// Tab and Shift-Tab leave the terminal at a line of which nothing is
// typed, and come back to it; where something is typed, and in the key
// wait, Tab is a key.
async function keyboardCheck(browser, base) {
    const failures = [];
    const page = await browser.newPage();
    const expect = async (where, expected) => {
        const found = await focusedOn(page);
        if (found !== expected) {
            failures.push(`${where}: the focus is on ${JSON.stringify(found)}, expected ${JSON.stringify(expected)}`);
        }
    };
    const pressTab = async (shift) => {
        if (shift) {
            await page.keyboard.down('Shift');
        }
        await page.keyboard.press('Tab');
        if (shift) {
            await page.keyboard.up('Shift');
        }
    };
    try {
        await page.goto(base);
        await waitForNextWait(page, 0);
        await pressTab(true);
        await expect('Shift-Tab at the banner', 'Dla nauczyciela: arkusz i klucz');
        await pressTab(false);
        await expect('Tab from the last link', 'terminal');
        await press(page, [Enter]);
        await waitForNextWait(page, 1);
        await pressTab(false);
        await expect('Tab at the menu, nothing typed', '');
        await page.focus('#terminal textarea');
        await press(page, ['1']);
        await pressTab(false);
        await expect('Tab after a typed 1', 'terminal');
        await press(page, [Enter]);
        await waitForNextWait(page, 2);
        await press(page, ['13', Enter]);
        await waitForNextWait(page, 3);
        if (await page.evaluate(() => document.body.dataset.state) !== 'key') {
            failures.push('the key wait did not come after a conversion');
        }
        await pressTab(false);
        await waitForNextWait(page, 4);
        await expect('Tab at the key wait', 'terminal');
    } catch (error) {
        failures.push(String(error));
    } finally {
        await page.close();
    }
    return failures;
}

// The text of the page's accessibility tree, as a screen reader gets it.
async function accessibleText(page) {
    const texts = [];
    const walk = (node) => {
        if (node.role === 'StaticText' && node.name) {
            texts.push(node.name.replace(/\u00a0/g, ' '));
        }
        (node.children || []).forEach(walk);
    };
    walk(await page.accessibility.snapshot({interestingOnly: false}));
    return texts;
}

// What a screen reader says after each step: the program's new lines, once,
// from the page's own live region, and the key wait in words; and the
// screen's every row readable in the accessibility tree.
const spoken = [
    [[], '<--- Zamieniacz --->\nAutor: Tolvek'],
    [[Enter], 'W jakim systemie cyfrowym chcesz podac liczbe?\n1. Dziesietnym\n2. Dwojkowym\n0. Wyjscie\n' +
        'Twoj wybor (liczba 0-2):'],
    [['1', Enter], 'Podaj ta liczbe:'],
    [['13', Enter], '13 = 000001101\nProgram czeka na dowolny klawisz.'],
    [['x'], 'W jakim systemie cyfrowym chcesz podac liczbe?\n1. Dziesietnym\n2. Dwojkowym\n0. Wyjscie\n' +
        'Twoj wybor (liczba 0-2):'],
    [['2', Enter], 'Podaj ta liczbe:'],
    [['10', Enter], '10 = 2\nProgram czeka na dowolny klawisz.'],
    [['k'], 'W jakim systemie cyfrowym chcesz podac liczbe?\n1. Dziesietnym\n2. Dwojkowym\n0. Wyjscie\n' +
        'Twoj wybor (liczba 0-2):'],
    [['7', Enter], 'Musisz podac liczbe z zakresu 0-2.\nProgram czeka na dowolny klawisz.'],
];
const spokenInPractice = [
    [[], '2 zadania na 9 bitach: na dwojkowy, na dziesietny, na kod U2.\n' +
        'Zadanie 1 z 2: zapisz liczbe 471 w systemie dwojkowym (9 bitow):'],
    [['111010111', Enter], 'Dobrze.\nZadanie 2 z 2: zapisz liczbe 10011110(2) w systemie dziesietnym:'],
    [['158', Enter], 'Dobrze.\nWynik: 2 z 2 (100%)\nKod wyniku: 2273\nZestaw: 7 --tasks=2\nNacisnij Enter, aby zakonczyc.'],
];

async function readerCheck(browser, base, args, steps) {
    const failures = [];
    const page = await browser.newPage();
    try {
        await page.goto(address(base, args));
        await waitForNextWait(page, 0);
        const live = await page.evaluate(() => {
            const said = document.getElementById('said');
            return [said.getAttribute('aria-live'),
                document.querySelectorAll('[aria-live]:not([aria-live="off"])').length];
        });
        if (JSON.stringify(live) !== JSON.stringify(['polite', 2])) {
            failures.push(`the live regions are ${JSON.stringify(live)}, expected the page's own and the status line`);
        }
        for (const [step, expected] of steps) {
            const before = Number(await page.evaluate(() => document.body.dataset.waits));
            await press(page, step);
            if (step.length > 0) {
                await waitForNextWait(page, before);
            }
            const where = `after ${JSON.stringify(bytesOf(step).toString())}`;
            const said = await page.evaluate(() => document.getElementById('said').textContent);
            if (said !== expected) {
                failures.push(`${where}: said ${JSON.stringify(said)}, expected ${JSON.stringify(expected)}`);
            }
            // xterm.js brings its rows for a screen reader up to date a
            // while after it draws.
            const rows = (await pageScreen(page)).text.split('\n').map((row) => row.trim()).filter((row) => row !== '');
            let unread = rows;
            for (const started = Date.now(); unread.length > 0 && Date.now() - started < stepLimitMs;) {
                const readable = await accessibleText(page);
                unread = rows.filter((row) => !readable.some((text) => text.trim() === row));
                if (unread.length > 0) {
                    await new Promise((resolve) => setTimeout(resolve, 100));
                }
            }
            if (unread.length > 0) {
                failures.push(`${where}: rows not in the accessibility tree: ${JSON.stringify(unread)}`);
            }
        }
    } catch (error) {
        failures.push(String(error));
    } finally {
        await page.close();
    }
    return failures;
}

// axe-core's checks of WCAG 2.1 A and AA, at the banner, at a key wait and
// once the program has ended.
async function axeCheck(browser, base) {
    const failures = [];
    const page = await browser.newPage();
    // The page's policy allows its own scripts only; axe comes from the test.
    await page.setBypassCSP(true);
    const check = async (where) => {
        await page.addScriptTag({path: require.resolve(path.join(webBuild, 'npm', 'node_modules', 'axe-core'))});
        const violations = await page.evaluate(async () => (await window.axe.run(document,
            {runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']})).violations.map((violation) =>
            `${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target.join(' ')).join(', ')})`));
        violations.forEach((violation) => failures.push(`${where}: ${violation}`));
    };
    try {
        await page.goto(base);
        await waitForNextWait(page, 0);
        await check('at the banner');
        await press(page, [Enter, '1', Enter, '13', Enter]);
        await page.waitForFunction(() => document.body.dataset.state === 'key', {timeout: stepLimitMs});
        await check('at the key wait');
        await press(page, ['x', '0', Enter]);
        await page.waitForFunction(() => document.body.dataset.state === 'ended', {timeout: stepLimitMs});
        await check('once ended');
        await page.goto(base.replace(/index\.html$/, 'teacher.html'));
        await check('the teacher\'s page');
        await page.type('#set', '7 --tasks=2');
        await page.click('button[value="answers"]');
        await page.waitForSelector('#paper pre', {timeout: stepLimitMs});
        await check('the teacher\'s page with a key');
        await page.$eval('#set', (field) => {
            field.value = '7 --width=3';
        });
        await page.click('button[value="answers"]');
        await page.waitForFunction(() => document.getElementById('refusal').textContent !== '', {timeout: stepLimitMs});
        await check('the teacher\'s page with a refusal');
    } catch (error) {
        failures.push(String(error));
    } finally {
        await page.close();
    }
    return failures;
}

// The Linux program's output and status for a command line, through pipes.
function linuxRun(args) {
    const run = childProcess.spawnSync(program, args, {input: '', timeout: stepLimitMs, killSignal: 'SIGKILL'});
    return {output: run.stdout.toString(), errors: run.stderr.toString(), status: run.status};
}

// The teacher's page: the set's line and the pupils typed, a button
// pressed; the paper is the Linux program's output byte for byte, a <pre>
// a form feed apart, and a line refused shows the program's message.
const teacherCases = [
    ['7 --width=5 --kinds=bin,dec', '', 'sheet'],
    ['7 --width=5 --kinds=bin,dec', '', 'answers'],
    ['Zestaw: 7 --tasks=3 --pupil=12', '', 'answers'],
    ['12 --tasks=4 --kinds=u2,u2dec --width=8', '1-3', 'sheet'],
    ['12 --tasks=4', '2-3', 'answers'],
    ['7 --width=3', '', 'sheet'],
    ['', '', 'answers'],
    ['7 --steps', '', 'answers'],
    ['7', '30-1', 'sheet'],
];

async function teacherCheck(browser, base) {
    const failures = [];
    const page = await browser.newPage();
    page.on('pageerror', (error) => failures.push('page error: ' + error.message));
    try {
        await page.goto(base.replace(/index\.html$/, 'teacher.html'));
        for (const [line, pupils, what] of teacherCases) {
            const where = `${what} of ${JSON.stringify(line)}, pupils ${JSON.stringify(pupils)}`;
            const args = ['--' + what, '--set=' + line].concat(pupils === '' ? [] : ['--pupils=' + pupils]);
            const linux = linuxRun(args);
            await page.$eval('#set', (field, text) => {
                field.value = text;
            }, line);
            await page.$eval('#pupils', (field, text) => {
                field.value = text;
            }, pupils);
            await page.click(`button[value="${what}"]`);
            await page.waitForFunction(() => document.querySelector('#paper pre') !== null ||
                document.getElementById('refusal').textContent !== '', {timeout: stepLimitMs});
            const shown = await page.evaluate(() => ({
                pages: [...document.querySelectorAll('#paper pre')].map((pre) => pre.textContent),
                refusal: document.getElementById('refusal').textContent,
                printable: !document.getElementById('print').disabled,
            }));
            if (linux.status === 0) {
                if (shown.pages.join('\f') !== linux.output || shown.refusal !== '' || !shown.printable) {
                    failures.push(`${where}: the page shows ${JSON.stringify(shown)}, Linux writes ` +
                        JSON.stringify(linux.output));
                }
                const pagesExpected = linux.output.split('\f').length;
                if (shown.pages.length !== pagesExpected) {
                    failures.push(`${where}: ${shown.pages.length} pages, expected ${pagesExpected}`);
                }
            } else {
                const message = linux.errors.split('\n').filter((row) => row !== '').slice(0, -1).join('\n');
                if (shown.refusal !== message || shown.pages.length !== 0 || shown.printable) {
                    failures.push(`${where}: the page shows ${JSON.stringify(shown)}, expected ${JSON.stringify(message)}`);
                }
            }
        }
        // Printed: the paper alone, each pupil's part on a page of its own.
        await page.$eval('#set', (field) => {
            field.value = '7 --tasks=2';
        });
        await page.$eval('#pupils', (field) => {
            field.value = '1-3';
        });
        await page.click('button[value="sheet"]');
        await page.waitForFunction(() => document.querySelectorAll('#paper pre').length === 3, {timeout: stepLimitMs});
        await page.emulateMediaType('print');
        const printed = await page.evaluate(() => ({
            shown: [...document.querySelectorAll('body *')].filter((element) => element.checkVisibility() &&
                element.closest('#paper') === null && element.querySelector('#paper') === null).map((element) => element.tagName),
            breaks: [...document.querySelectorAll('#paper pre')].map((pre) => getComputedStyle(pre).breakAfter),
            ink: getComputedStyle(document.querySelector('#paper pre')).color,
        }));
        const expected = {shown: [], breaks: ['page', 'page', 'auto'], ink: 'rgb(0, 0, 0)'};
        if (JSON.stringify(printed) !== JSON.stringify(expected)) {
            failures.push(`printed, the page is ${JSON.stringify(printed)}, expected ${JSON.stringify(expected)}`);
        }
    } catch (error) {
        failures.push(String(error));
    } finally {
        await page.close();
    }
    return failures;
}

// A link followed and Back (the page kept whole by the browser, as it is
// over http): the keys go to the terminal again, not to the link.
async function backCheck(browser, base) {
    const failures = [];
    const page = await browser.newPage();
    try {
        await page.goto(base);
        await waitForNextWait(page, 0);
        // Once the worker is in place nothing is loading, and the browser
        // keeps the page whole (its back-forward cache) for Back.
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.focus('nav a[href="index.html?args=--steps"]');
        await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
        await waitForNextWait(page, 0);
        await page.goBack();
        await page.waitForFunction(() => document.body.dataset.state === 'line', {timeout: stepLimitMs});
        const found = await focusedOn(page);
        if (found !== 'terminal') {
            failures.push(`back from a link, the focus is on ${JSON.stringify(found)}, expected "terminal"`);
        }
    } catch (error) {
        failures.push(String(error));
    } finally {
        await page.close();
    }
    return failures;
}

// Two builds of the page, the second with its heading and its program's
// script changed and so its digest, their files of one date (now, or a week
// ago, as a zip unpacked over the last one gives them).
function twoBuilds(age) {
    const builds = fs.mkdtempSync(path.join(require('os').tmpdir(), 'zamieniacz-builds-'));
    const [old, renewed] = [path.join(builds, 'old'), path.join(builds, 'new')];
    fs.cpSync(site, old, {recursive: true});
    fs.cpSync(site, renewed, {recursive: true});
    const edit = (name, change) => {
        const file = path.join(renewed, name);
        fs.writeFileSync(file, change(fs.readFileSync(file, 'utf8')));
    };
    const digest = fs.readFileSync(path.join(old, 'digest.txt'), 'utf8').trim();
    edit('index.html', (text) => text.replace('liczby dziesietne i dwojkowe', 'nowa wersja'));
    edit('zamieniacz.js', (text) => text + '\nwindow.zamieniaczBuild = "new";\n');
    edit('digest.txt', () => 'feedfacefeedface\n');
    edit('sw.js', (text) => text.replace(digest, 'feedfacefeedface'));
    const when = new Date(Date.now() - age);
    for (const folder of [old, renewed]) {
        for (const name of fs.readdirSync(folder)) {
            fs.utimesSync(path.join(folder, name), when, when);
        }
    }
    return {old, renewed, remove: () => fs.rmSync(builds, {recursive: true})};
}

// A visit, a new build copied onto the host, and the page shows the new
// build within two reloads, saying after the first that there is one.
async function updateCheck(browser, age, byDates) {
    const failures = [];
    const builds = twoBuilds(age);
    const server = await serve(builds.old, byDates);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const shown = () => page.evaluate(() => [document.querySelector('h1').textContent, window.zamieniaczBuild || 'old',
        document.getElementById('news').textContent]);
    try {
        await page.goto(server.base);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: stepLimitMs});
        await waitForNextWait(page, 0);
        server.serveFrom(builds.renewed);
        await page.reload();
        await waitForNextWait(page, 0);
        try {
            await page.waitForFunction(() => document.getElementById('news').textContent !== '', {timeout: stepLimitMs});
        } catch (error) {
            failures.push(`after the first reload the page shows ${JSON.stringify(await shown())}, and no news`);
        }
        await page.reload();
        await waitForNextWait(page, 0);
        const found = await shown();
        found.push(await page.evaluate(() => caches.keys()));
        const expected = ['Zamieniacz: nowa wersja', 'new', '', ['zamieniacz-feedfacefeedface']];
        if (JSON.stringify(found) !== JSON.stringify(expected)) {
            failures.push(`after the second reload the page shows ${JSON.stringify(found)}, expected ${JSON.stringify(expected)}`);
        }
    } catch (error) {
        failures.push(String(error));
    } finally {
        await page.close();
        await context.close();
        await server.close();
        builds.remove();
    }
    return failures;
}

// A phone turned: the terminal takes the new size, and the program's clear
// still clears it.
async function turnCheck(browser, base) {
    const failures = [];
    const page = await browser.newPage();
    const phone = {isMobile: true, hasTouch: true, deviceScaleFactor: 2};
    const size = () => page.evaluate(() => window.zamieniaczScreen().then((screen) => screen.size));
    try {
        await page.setViewport({width: 360, height: 740, ...phone});
        await page.goto(base);
        await waitForNextWait(page, 0);
        await page.setViewport({width: 740, height: 360, ...phone});
        await page.waitForFunction(() => window.innerWidth === 740, {timeout: stepLimitMs});
        // The resize event comes in the browser's own time.
        await page.waitForFunction(async () => (await window.zamieniaczScreen()).size.columns === 80,
            {timeout: stepLimitMs});
        const turned = await size();
        const fits = await page.evaluate(() => document.getElementById('terminal').getBoundingClientRect().bottom <=
            window.innerHeight);
        if (turned.rows >= 24 || turned.rows < 8 || !fits) {
            failures.push(`turned, the terminal is ${JSON.stringify(turned)}, within the window: ${fits}`);
        }
        await press(page, [Enter]);
        await waitForNextWait(page, 1);
        const screen = await pageScreen(page);
        if (!screen.text.startsWith('W jakim systemie cyfrowym chcesz podac liczbe?') || screen.row !== 4) {
            failures.push(`turned, the menu is not on a cleared screen:\n${describeScreen(screen)}`);
        }
    } catch (error) {
        failures.push(String(error));
    } finally {
        await page.close();
    }
    return failures;
}

// Loaded once over localhost, the page works with its host gone.
async function offlineCheck(browser, linuxFirst, requests) {
    const failures = [];
    const server = await serve(site);
    const page = await browser.newPage();
    page.on('request', (request) => requests.push(request.url()));
    try {
        await page.goto(server.base);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await waitForNextWait(page, 0);
        await server.close();
        await page.reload();
        await waitForNextWait(page, 0);
        compare(failures, 'offline, after a reload with the host gone', linuxFirst, await pageScreen(page));
        // The folder's own address, as a bookmark may hold it.
        await page.goto(server.base.replace(/index\.html$/, ''));
        await waitForNextWait(page, 0);
        compare(failures, 'offline, the folder\'s address', linuxFirst, await pageScreen(page));
        const kept = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).length);
        const files = fs.readdirSync(site).length;
        if (kept < files) {
            failures.push(`the service worker keeps ${kept} files of the site's ${files}`);
        }
    } catch (error) {
        failures.push(String(error));
    } finally {
        await page.close();
        await server.close();
    }
    return failures;
}

async function main() {
    const limit = setTimeout(() => {
        console.error('page_test: the whole run took too long');
        process.exit(1);
    }, wholeRunLimitMs);
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'];
    // Chromium will not start as root with its sandbox; users are not root.
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({executablePath: chromium, headless: true, args});
    let failed = 0;
    const report = (name, failures) => {
        console.log(`${failures.length === 0 ? 'ok' : 'not ok'} - ${name}`);
        failures.forEach((failure) => console.log('    ' + failure.replace(/\n/g, '\n    ')));
        failed += failures.length === 0 ? 0 : 1;
    };
    try {
        const requests = [];
        const fileBase = 'file://' + path.join(site, 'index.html');
        const server = await serve(site);
        report('the page: Polish, its title, its heading, its links, the terminal on the screen and focused',
            await pageCheck(browser, fileBase));
        report('Tab leaves the terminal at an empty line and comes back; in a line and the key wait it is a key',
            await keyboardCheck(browser, fileBase));
        report('Back from a link returns the keys to the terminal (localhost)', await backCheck(browser, server.base));
        report('a screen reader: the new lines said once at each wait, the key wait in words, every row readable',
            await readerCheck(browser, fileBase, [], spoken));
        report('a screen reader in practice', await readerCheck(browser, fileBase, ['-p', '--seed=7', '--tasks=2'],
            spokenInPractice));
        report('axe-core finds nothing against WCAG 2.1 AA', await axeCheck(browser, fileBase));
        report('the teacher\'s page: the sheet and the key as the program writes them, refusals, print',
            await teacherCheck(browser, fileBase));
        let firstScreen = null;
        for (const scenario of scenarios) {
            const linux = await linuxScreens(scenario);
            if (firstScreen === null) {
                firstScreen = linux[0];
                report('Enter after Ctrl-C starts the program afresh', await restartCheck(browser, fileBase, linux, requests));
            }
            report(`${scenario.name} (file://)`, await runScenario(browser, fileBase, scenario, linux, requests));
            if (scenario === scenarios[0] || scenario.args[0] === '--steps') {
                report(`${scenario.name} (localhost)`, await runScenario(browser, server.base, scenario, linux, requests));
            }
        }
        await server.close();
        // Phones and a portrait tablet, touch and all: the font at 12 px,
        // the columns the screen holds; the tablet's 80 columns at 14 px.
        const steps = scenarios.find((scenario) => scenario.args[0] === '--steps');
        for (const phone of [
            {viewport: {width: 320, height: 640}, size: {columns: 39, rows: 24}},
            {viewport: {width: 360, height: 740}, size: {columns: 45, rows: 24}},
            {viewport: {width: 712, height: 1024}, size: {columns: 80, rows: 24}},
        ]) {
            phone.viewport = {...phone.viewport, isMobile: true, hasTouch: true, deviceScaleFactor: 2};
            report(`${steps.name}, on a screen ${phone.viewport.width} px wide (${phone.size.columns} columns)`,
                await runScenario(browser, fileBase, steps, null, requests, phone));
        }
        report('a phone turned: the terminal sized afresh, the clear still clears', await turnCheck(browser, fileBase));
        report('offline from localhost after one load', await offlineCheck(browser, firstScreen, requests));
        report('a new build on the host is shown within two reloads', await updateCheck(browser, 0, false));
        report('... also with files a week old, and a host that answers 304 on unchanged dates',
            await updateCheck(browser, 7 * 24 * 3600 * 1000, true));
        const foreign = requests.filter((url) => !ownOrigins.some((origin) => url.startsWith(origin)));
        report('no request to another origin', foreign.map((url) => 'requested ' + url));
    } finally {
        await browser.close();
        clearTimeout(limit);
    }
    console.log(failed === 0 ? 'page_test: all passed' : `page_test: ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
