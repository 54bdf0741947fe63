// The rendered out.mp4 (in the current folder) played in Debian's chromium:
// it must load with the expected duration, play, and show at every time it
// is seeked to the photo of that time, drawn (a canvas reads its pixels;
// file access lets a page read a file video's pixels).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {launchChromium} = require('../../../publish/web/tests/browser/chromium.js');

// Times in seconds and the photo's colour there (each photo lasts 11 s).
const SEEKS = [[1, [200, 40, 40]], [9.5, [200, 40, 40]], [15, [40, 200, 40]],
               [21.9, [40, 200, 40]], [26, [40, 40, 200]], [32.5, [40, 40, 200]]];

test('the video plays and seeks in chromium', async () => {
    const folder = process.cwd();
    fs.writeFileSync(path.join(folder, 'play.html'),
                     '<!DOCTYPE html><video id="v" src="out.mp4" muted preload="auto"></video>' +
                         '<canvas id="c" width="320" height="240"></canvas>');
    const {browser, close} = await launchChromium(
        ['--autoplay-policy=no-user-gesture-required', '--allow-file-access-from-files']);
    try {
        const page = await browser.newPage();
        await page.goto('file://' + path.join(folder, 'play.html'));
        await page.waitForFunction(() => {
            const v = document.getElementById('v');
            return v.readyState >= 1 || v.error;
        }, {timeout: 20000});
        const loaded = await page.evaluate(() => {
            const v = document.getElementById('v');
            return {duration: v.duration, error: v.error && v.error.code};
        });
        assert.strictEqual(loaded.error, null, 'the video does not load');
        assert.ok(Math.abs(loaded.duration - 33) < 0.1, `duration ${loaded.duration}`);
        // It plays: time moves on.
        const played = await page.evaluate(async () => {
            const v = document.getElementById('v');
            await v.play();
            await new Promise((r) => setTimeout(r, 700));
            v.pause();
            return v.currentTime;
        });
        assert.ok(played > 0.2, `played to ${played} s`);
        for (const [time, colour] of SEEKS) {
            await page.evaluate((t) => {
                const v = document.getElementById('v');
                window.seekedTo = null;
                v.addEventListener('seeked', () => { window.seekedTo = v.currentTime; },
                                   {once: true});
                v.currentTime = t;
            }, time);
            await page.waitForFunction(() => window.seekedTo !== null, {timeout: 20000});
            const got = await page.evaluate(() => {
                const v = document.getElementById('v');
                const c = document.getElementById('c').getContext('2d');
                c.drawImage(v, 0, 0, 320, 240);
                const d = c.getImageData(128, 88, 64, 64).data;
                const sum = [0, 0, 0];
                for (let i = 0; i < d.length; i += 4)
                    for (let k = 0; k < 3; ++k)
                        sum[k] += d[i + k];
                return {time: window.seekedTo, rgb: sum.map((s) => s / (d.length / 4))};
            });
            assert.ok(Math.abs(got.time - time) < 0.11, `seeked to ${time}, at ${got.time}`);
            for (let k = 0; k < 3; ++k) {
                assert.ok(Math.abs(got.rgb[k] - colour[k]) <= 28,
                          `at ${time} s the picture is ${got.rgb.map(Math.round)}, not ${colour}`);
            }
        }
    } finally {
        await close();
    }
});
