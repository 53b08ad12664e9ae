// SPDX-License-Identifier: MIT
// A long paste into the web page in headless Chromium: conversions pasted in
// one go at the banner (Enter, then "1", "5", a key, for each), timed from
// the paste to the last screen drawn; the page's longest task meanwhile (a
// stall: nothing drawn, no key answered) and the renderer's peak resident
// memory. Run by hand, after cmake --workflow --preset web: the figures
// depend on the machine.
//     node bench/web_paste.js [WEB_BUILD [CONVERSIONS...]]
'use strict';

const fs = require('fs');
const path = require('path');

const webBuild = path.resolve(process.argv[2] || 'build-web');
const counts = process.argv.length > 3 ? process.argv.slice(3).map(Number) : [100, 1000, 10000];
const site = path.join(webBuild, 'site');
const puppeteer = require(path.join(webBuild, 'npm', 'node_modules', 'puppeteer-core'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

// The resident memory of the browser's largest renderer, in bytes: its
// proportional set, which counts a page shared with other processes in part.
function rendererMemory() {
    let bytes = 0;
    for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
        try {
            if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes('--type=renderer')) {
                continue;
            }
            const pss = /Pss:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'latin1'));
            bytes = Math.max(bytes, pss === null ? 0 : Number(pss[1]) * 1024);
        } catch (error) {
            // The process has gone meanwhile.
        }
    }
    return bytes;
}

async function pasteRun(browser, conversions) {
    const page = await browser.newPage();
    await page.goto('file://' + path.join(site, 'index.html'));
    await page.waitForFunction(() => document.body.dataset.state === 'line');
    await page.evaluate(() => {
        window.longestTask = 0;
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
                window.longestTask = Math.max(window.longestTask, entry.duration);
            }
        }).observe({type: 'longtask'});
    });
    let peak = rendererMemory();
    const sampler = setInterval(() => {
        peak = Math.max(peak, rendererMemory());
    }, 100);
    const text = '\r' + '1\r5\rx'.repeat(conversions) + '0\r';
    const started = Date.now();
    await page.evaluate((pasted) => {
        const data = new DataTransfer();
        data.setData('text/plain', pasted);
        document.querySelector('#terminal textarea').dispatchEvent(
            new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    }, text);
    await page.waitForFunction(() => document.body.dataset.state === 'ended', {timeout: 600000, polling: 100});
    await page.evaluate(() => window.zamieniaczScreen());
    const drawn = Date.now() - started;
    clearInterval(sampler);
    const longest = await page.evaluate(() => window.longestTask);
    const ended = await page.evaluate(() => document.getElementById('status').textContent);
    await page.close();
    if (!ended.includes('(kod wyjscia 0)')) {
        throw new Error(`the program did not end well: ${ended}`);
    }
    return {drawn, longest, peak};
}

async function main() {
    const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({executablePath: chromium, headless: true, args});
    try {
        console.log('| conversions | drawn after | longest task | renderer peak |\n| --- | --- | --- | --- |');
        for (const conversions of counts) {
            const {drawn, longest, peak} = await pasteRun(browser, conversions);
            console.log(`| ${conversions} | ${drawn} ms | ${longest.toFixed(0)} ms | ` +
                `${(peak / 1048576).toFixed(0)} MiB |`);
        }
    } finally {
        await browser.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
