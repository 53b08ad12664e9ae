// SPDX-License-Identifier: MIT
// The web page's start-up in headless Chromium: the time from navigation to
// the banner on the screen, against a floor page that loads xterm.js alone
// and writes the banner's text, as a ratio of medians over alternating runs:
// from file:// and over http, each in a fresh browser context (nothing
// cached), and a reload over http once the page's service worker keeps its
// files (the floor's from the browser's cache); and the bytes of the page,
// raw and gzipped, and of what one visit loads. Run by hand, after cmake
// --workflow --preset web: the figures depend on the machine.
//     node bench/web_startup.js [WEB_BUILD [RUNS]]
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const webBuild = path.resolve(process.argv[2] || 'build-web');
const runs = Number(process.argv[3] || 20);
const site = path.join(webBuild, 'site');
const puppeteer = require(path.join(webBuild, 'npm', 'node_modules', 'puppeteer-core'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const banner = '<--- Zamieniacz --->';

// The floor: the same terminal, the same size, the banner written at once.
function floorPage() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zamieniacz-floor-'));
    for (const name of ['xterm.js', 'xterm.css']) {
        fs.copyFileSync(path.join(site, name), path.join(folder, name));
    }
    fs.writeFileSync(path.join(folder, 'index.html'), `<!DOCTYPE html>
<html lang="pl"><head><meta charset="utf-8"><title>floor</title>
<link rel="stylesheet" href="xterm.css"></head>
<body><div id="terminal"></div><script src="xterm.js"></script><script>
const terminal = new Terminal({cols: 80, rows: 24, fontSize: 16});
terminal.open(document.getElementById('terminal'));
terminal.write('${banner}\\r\\nAutor: Tolvek\\r\\n');
</script></body></html>
`);
    return folder;
}

// A folder over http on localhost, as a static host serves it.
function serve(folder) {
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/+/, '') || 'index.html';
        const file = path.join(folder, name);
        if (!file.startsWith(folder) || !fs.existsSync(file)) {
            response.writeHead(404);
            response.end();
            return;
        }
        const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css'};
        response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
        response.end(fs.readFileSync(file));
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
        resolve({address: `http://localhost:${server.address().port}/index.html`, server})));
}

async function bannerShown(page) {
    const found = await page.waitForFunction((text) => {
        const rows = document.querySelector('.xterm-rows');
        return rows !== null && rows.textContent.includes(text) && performance.now();
    }, {polling: 'raf', timeout: 30000}, banner);
    return found.jsonValue();
}

// Milliseconds from the navigation's start to the banner in the page's
// text; with `reload`, of a reload once the page's service worker (where it
// has one) has taken over. `loaded` gets the files the visit asked for.
async function timeToBanner(browser, address, reload = false, loaded = null) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    if (loaded !== null) {
        page.on('request', (request) => loaded.add(path.basename(new URL(request.url()).pathname)));
    }
    await page.goto(address, {waitUntil: 'domcontentloaded'});
    let time = await bannerShown(page);
    if (reload) {
        await page.evaluate(() => 'serviceWorker' in navigator && navigator.serviceWorker.getRegistration()
            .then((registration) => registration && navigator.serviceWorker.ready)
            .then(() => new Promise((done) => setTimeout(done, 200))));
        await page.reload({waitUntil: 'domcontentloaded'});
        time = await bannerShown(page);
    }
    await context.close();
    return time;
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const floor = floorPage();
    const browser = await puppeteer.launch({executablePath: chromium, headless: true, args});
    const pageServer = await serve(site);
    const floorServer = await serve(floor);
    const loaded = new Set();
    const ways = [
        ['file://', 'file://' + path.join(site, 'index.html'), 'file://' + path.join(floor, 'index.html'), false],
        ['http, fresh', pageServer.address, floorServer.address, false],
        ['http, reload under the service worker', pageServer.address, floorServer.address, true],
    ];
    try {
        // One of each first, not counted: the browser's own start.
        await timeToBanner(browser, ways[1][1], false, loaded);
        await timeToBanner(browser, ways[0][2]);
        for (const [name, pageAddress, floorAddress, reload] of ways) {
            const times = {page: [], floor: []};
            for (let run = 0; run < runs; run += 1) {
                times.page.push(await timeToBanner(browser, pageAddress, reload));
                times.floor.push(await timeToBanner(browser, floorAddress, reload));
            }
            const pageTime = median(times.page);
            const floorTime = median(times.floor);
            console.log(`navigation to banner, ${name}, median of ${runs}: page ${pageTime.toFixed(1)} ms, ` +
                `floor ${floorTime.toFixed(1)} ms, ratio ${(pageTime / floorTime).toFixed(2)}x`);
        }
    } finally {
        await browser.close();
        pageServer.server.close();
        floorServer.server.close();
        fs.rmSync(floor, {recursive: true});
    }

    let raw = 0;
    let gzipped = 0;
    console.log('\n| file | bytes | gzipped |\n| --- | --- | --- |');
    for (const name of fs.readdirSync(site).sort()) {
        const bytes = fs.readFileSync(path.join(site, name));
        const packed = zlib.gzipSync(bytes, {level: 9}).length;
        raw += bytes.length;
        gzipped += packed;
        console.log(`| ${name} | ${bytes.length} | ${packed} |`);
    }
    console.log(`| all | ${raw} | ${gzipped} |`);
    let visit = 0;
    for (const name of loaded) {
        if (fs.existsSync(path.join(site, name))) {
            visit += zlib.gzipSync(fs.readFileSync(path.join(site, name)), {level: 9}).length;
        }
    }
    console.log(`\nOne visit over http loads ${[...loaded].sort().join(', ')}: ${visit} bytes gzipped.`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
