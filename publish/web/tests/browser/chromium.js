// Debian's chromium, headless, for the browser tests: found on PATH (or at
// GLIMM_CHROMIUM), with a fresh profile that goes with the browser, and
// without the background traffic a closed network refuses. The sandbox is
// turned off only for root, where chromium will not start with it.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

function findChromium() {
    if (process.env.GLIMM_CHROMIUM)
        return process.env.GLIMM_CHROMIUM;
    for (const folder of (process.env.PATH || '').split(path.delimiter)) {
        const candidate = path.join(folder || '.', 'chromium');
        try {
            fs.accessSync(candidate, fs.constants.X_OK);
            return candidate;
        } catch {
            // not here
        }
    }
    throw new Error('chromium is not on PATH (set GLIMM_CHROMIUM)');
}

/// The browser and a close() that also removes its profile.
async function launchChromium(extraArgs = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glimm-chromium-'));
    const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', ...extraArgs];
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    const browser = await puppeteer.launch(
        {executablePath: findChromium(), headless: true, userDataDir: profile, args});
    const close = async () => {
        await browser.close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return {browser, close};
}

module.exports = {launchChromium};
