// SPDX-License-Identifier: MIT
// The web page's start-up in headless Chromium: the time from navigation to
// the banner on the screen, against a floor page that loads xterm.js alone
// and writes the banner's text, as a ratio of medians over alternating runs,
// each in a fresh browser context (nothing cached); and the bytes of the
// page, raw and gzipped. Run by hand, after cmake --workflow --preset web:
// the figures depend on the machine.
//     node bench/web_startup.js [WEB_BUILD [RUNS]]
'use strict';

const fs = require('fs');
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

// Milliseconds from the navigation's start to the banner in the page's text.
async function timeToBanner(browser, address) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(address, {waitUntil: 'domcontentloaded'});
    const found = await page.waitForFunction((text) => {
        const rows = document.querySelector('.xterm-rows');
        return rows !== null && rows.textContent.includes(text) && performance.now();
    }, {polling: 'raf', timeout: 30000}, banner);
    const time = await found.jsonValue();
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
    const times = {page: [], floor: []};
    try {
        const pageAddress = 'file://' + path.join(site, 'index.html');
        const floorAddress = 'file://' + path.join(floor, 'index.html');
        // One of each first, not counted: the browser's own start.
        await timeToBanner(browser, pageAddress);
        await timeToBanner(browser, floorAddress);
        for (let run = 0; run < runs; run += 1) {
            times.page.push(await timeToBanner(browser, pageAddress));
            times.floor.push(await timeToBanner(browser, floorAddress));
        }
    } finally {
        await browser.close();
        fs.rmSync(floor, {recursive: true});
    }
    const pageTime = median(times.page);
    const floorTime = median(times.floor);
    console.log(`navigation to banner, median of ${runs}: page ${pageTime.toFixed(1)} ms, ` +
        `floor ${floorTime.toFixed(1)} ms, ratio ${(pageTime / floorTime).toFixed(2)}x`);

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
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
