// The published demo show in Debian's chromium, driven through the DevTools
// protocol as a person drives it (mouse clicks, key presses) and checked by
// the pixels of screenshots and by the page's own state.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {launchChromium} = require('./chromium.js');
const {decodePng} = require('./png.js');

const SHOTS = process.env.WEB_SHOTS || os.tmpdir();
const VIEW = {width: 1000, height: 720, hasTouch: true};

async function openShow(folder) {
    const {browser, close} = await launchChromium();
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => {
        if (m.type() === 'error')
            errors.push(m.text());
    });
    await page.setViewport(VIEW);
    await page.goto('file://' + path.join(folder, 'index.html'));
    return {page, errors, close};
}

async function shot(page, name) {
    const file = path.join(SHOTS, name + '.png');
    await page.screenshot({path: file});
    return decodePng(fs.readFileSync(file));
}

const state = (page) => page.evaluate(() => window.glimmShowState());
const box = (page, selector) => page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.x, y: r.y, w: r.width, h: r.height};
});
// Where the picture is drawn: fitted into the area, centred.
const pictureBox = (page) => page.$eval('#picture', (e) => {
    const r = e.getBoundingClientRect();
    const scale = Math.min(r.width / e.naturalWidth, r.height / e.naturalHeight);
    const w = e.naturalWidth * scale;
    const h = e.naturalHeight * scale;
    return {x: r.x + (r.width - w) / 2, y: r.y + (r.height - h) / 2, w, h};
});
// Waits for the page's state to satisfy `ok`, polling; fails after `ms`.
async function until(page, ok, ms) {
    const end = Date.now() + ms;
    for (;;) {
        const s = await state(page);
        if (ok(s))
            return s;
        if (Date.now() > end)
            assert.fail('page state never came: ' + JSON.stringify(s));
        await new Promise((r) => setTimeout(r, 50));
    }
}

function near(actual, expected, tolerance, what) {
    const ok = actual.every((v, i) => Math.abs(v - expected[i]) <= tolerance);
    assert.ok(ok, `${what}: ${actual} is not near ${expected}`);
}

// Rows of the box that hold text darker than `limit` (or, for a negative
// limit, lighter than its size), grouped into bands of adjacent rows: one
// band per line of text.
function textBands(image, b, limit) {
    const isText = limit < 0 ? (v) => v > -limit : (v) => v < limit;
    let bands = 0;
    let inBand = false;
    for (let y = Math.ceil(b.y); y < b.y + b.h; y++) {
        let dark = false;
        for (let x = Math.ceil(b.x); x < b.x + b.w && !dark; x++)
            dark = image.at(x, y).every(isText);
        if (dark && !inBand)
            bands++;
        inBand = dark;
    }
    return bands;
}

test('the demo show plays in the browser', async () => {
    const {page, errors, close} = await openShow(process.env.WEB_DEMO);
    try {
        const start = await shot(page, 'demo-0-start');
        assert.strictEqual(await page.$eval('#start-title', (e) => e.textContent), 'Glimmora demo');
        near(start.at(10, 10), [24, 24, 32], 2, 'the show background around the start screen');

        await page.click('#play');
        await until(page, (s) => s.phase === 'playing' && s.index === 1, 2000);
        // Space stops the four-second timer, so a slow machine checks the
        // first picture at leisure; the next step starts it again.
        await page.keyboard.press(' ');
        assert.deepStrictEqual((await until(page, (s) => !s.timerSet, 1000)).shown, [1]);
        await page.waitForFunction(() => document.getElementById('picture').complete);
        const first = await shot(page, 'demo-1-first');
        const area = await box(page, '#area');
        const p1 = await pictureBox(page);
        // Sunrise: orange at its top, violet at its bottom, in the anthracite frame.
        near(first.at(p1.x + 20, p1.y + 5), [255, 154, 60], 30, 'top of the first picture');
        near(first.at(p1.x + 20, p1.y + p1.h - 5), [60, 30, 90], 30, 'bottom of the first picture');
        const frameLeft = first.at(area.x - 8, area.y + area.h / 2);
        assert.ok(frameLeft[0] > 60 && Math.abs(frameLeft[0] - frameLeft[2]) < 20,
                  `the frame's left edge is grey art, not ${frameLeft}`);
        near(first.at(area.x - 40, area.y + area.h / 2), [24, 24, 32], 2, 'outside the frame');

        // The info panel shows the two lines of the first picture's text, in
        // white on the anthracite design colour, 5 pixels inside the
        // window's corner at INFOWIDTH x INFOHEIGHT, as the player's.
        await page.keyboard.press('i');
        await until(page, (s) => s.infoOpen, 1000);
        const info = await shot(page, 'demo-2-info');
        assert.strictEqual(textBands(info, await box(page, '#info-text'), -180), 2);
        const panel = await box(page, '#info');
        const stage = await box(page, '#stage');
        const sizes = await page.evaluate(() => [window.glimmShowData.infoWidth, window.glimmShowData.infoHeight]);
        assert.deepStrictEqual([panel.x - stage.x, panel.y - stage.y, panel.w, panel.h], [5, 5, ...sizes]);
        near(info.at(panel.x + panel.w - 3, panel.y + panel.h - 3), [80, 80, 80], 2, 'the info panel');
        assert.strictEqual(await page.$eval('#info-name', (e) => e.textContent), 'sunrise.jpg');
        await page.keyboard.press('i');

        // Right steps to the harbour, whose class B sound holds the picture.
        await page.keyboard.press('ArrowRight');
        let s = await until(page, (x) => x.index === 2, 1000);
        assert.deepStrictEqual(s.sound, {index: 2, cls: 'B'});
        assert.strictEqual(s.advanceAllowed, false);
        await page.waitForFunction(() => document.getElementById('picture').complete);
        const second = await shot(page, 'demo-3-right');
        const p2 = await pictureBox(page);
        near(second.at(p2.x + 20, p2.y + 5), [30, 100, 150], 30, 'top of the harbour picture');
        // The two-second sound ends and releases the advance; the timer then steps.
        s = await until(page, (x) => x.advanceAllowed, 6000);
        assert.strictEqual(s.index, 2);
        await until(page, (x) => x.index === 3, 6000);

        // The last entry is the AVI clip, published as WebM: it plays inline
        // and holds the show until it ends.
        await page.keyboard.press('End');
        s = await until(page, (x) => x.index === 7 && x.video === 'playing', 2000);
        await page.waitForFunction(() => document.getElementById('video').currentTime > 0.5,
                                   {timeout: 5000});
        const video = await page.$eval('#video', (v) => ({w: v.videoWidth, error: v.error}));
        assert.deepStrictEqual(video, {w: 320, error: null});
        const frame = await shot(page, 'demo-5-video');
        const v = await box(page, '#video');
        // The test pattern's bars: not the area's plain background.
        const middle = frame.at(v.x + v.w / 2, v.y + v.h / 3);
        assert.ok(Math.max(...middle) - Math.min(...middle) > 40, `a video frame, not ${middle}`);
        await until(page, (x) => x.video === 'finished', 8000);

        // A swipe to the right on the picture goes back, as on a phone.
        const y = v.y + v.h / 2;
        await page.touchscreen.touchStart(v.x + 100, y);
        await page.touchscreen.touchMove(v.x + 250, y);
        await page.touchscreen.touchEnd();
        await until(page, (x) => x.index === 6 && x.video === 'none', 2000);

        // Esc ends the show: the end screen on the show's background.
        await page.keyboard.press('Escape');
        await until(page, (x) => x.phase === 'ended', 1000);
        const end = await shot(page, 'demo-4-end');
        near(end.at(area.x + 20, area.y + area.h / 2), [24, 24, 32], 2, 'where the picture was');
        assert.ok(await page.$eval('#stage', (e) => e.hidden));
        assert.deepStrictEqual(errors, []);
    } finally {
        await close();
    }
});

test('markup in info texts and titles is shown as text', async () => {
    const {page, errors, close} = await openShow(process.env.WEB_MARKUP);
    try {
        assert.strictEqual(await page.$eval('#start-title', (e) => e.textContent), '<i>Markup</i>');
        await page.click('#play');
        await until(page, (s) => s.phase === 'playing', 2000);
        await page.keyboard.press('i');
        await until(page, (s) => s.infoOpen, 1000);
        const image = await shot(page, 'markup-info');
        const text = await page.$eval('#info-text', (e) => ({
            text: e.textContent,
            elements: [...e.querySelectorAll('*')].map((c) => c.tagName),
        }));
        assert.strictEqual(text.text, '<script>window.injected = 1</script><b>bold?</b>' +
                                      '<img src=x onerror="window.injected = 2">');
        assert.deepStrictEqual(text.elements, ['BR']);
        assert.strictEqual(await page.evaluate(() => window.injected), undefined);
        assert.strictEqual(textBands(image, await box(page, '#info-text'), 100), 2);
        assert.deepStrictEqual(errors, []);
    } finally {
        await close();
    }
});

// What the page's audio elements do, as Chromium reports it.
const audio = (page, id) => page.$eval(id, (a) => ({
    src: a.getAttribute('src') || '',
    paused: a.paused,
    time: a.currentTime,
    error: a.error && a.error.code,
}));
// Waits until the element at `id` plays `file` and its time has moved on.
async function playing(page, id, file, ms) {
    await page.waitForFunction((sel, name) => {
        const a = document.querySelector(sel);
        return (a.getAttribute('src') || '').endsWith(name) && !a.paused && a.currentTime > 0.1;
    }, {timeout: ms, polling: 50}, id, file);
}

test('every sound plays when due, class B sounds hold and release, the background repeats and pauses', async () => {
    const {page, errors, close} = await openShow(process.env.WEB_SOUNDS);
    try {
        // Chromium lets a page play sound only after a gesture: the show waits
        // for its Play button, and nothing sounds before.
        assert.deepStrictEqual(await state(page).then((s) => s.phase), 'start');
        assert.strictEqual((await audio(page, '#picture-sound')).paused, true);
        await page.click('#play');

        // The first class B sound plays and holds the first picture.
        await playing(page, '#picture-sound', '0001-sound.wav', 2000);
        let s = await state(page);
        assert.deepStrictEqual([s.index, s.advanceAllowed], [1, false]);
        // BGS_MUTE: no background while a picture sound plays.
        assert.strictEqual((await audio(page, '#background-sound')).paused, true);

        // Its end lets the show go on to the second class B sound, which plays
        // as well and holds in its turn.
        await until(page, (x) => x.index === 2, 4000);
        await playing(page, '#picture-sound', '0002-sound.wav', 2000);
        assert.strictEqual((await state(page)).advanceAllowed, false);

        // The picture without sound after it: the background starts.
        await until(page, (x) => x.index === 3, 4000);
        await page.keyboard.press(' ');
        await playing(page, '#background-sound', 'background.wav', 2000);
        // BGS_REPEAT: the 1.5 s background starts again from its beginning.
        const rounds = await page.evaluate(() => new Promise((done) => {
            const a = document.getElementById('background-sound');
            let last = a.currentTime;
            let wraps = 0;
            const watch = setInterval(() => {
                if (a.currentTime + 0.2 < last)
                    wraps++;
                last = a.currentTime;
            }, 40);
            setTimeout(() => {
                clearInterval(watch);
                done({wraps, paused: a.paused});
            }, 3600);
        }));
        assert.ok(rounds.wraps >= 2 && !rounds.paused, `the background went round ${rounds.wraps} times`);

        // A class A sound on the next picture pauses the background (BGS_MUTE).
        await page.keyboard.press('ArrowRight');
        await until(page, (x) => x.index === 4, 1000);
        await playing(page, '#picture-sound', '0004-sound.wav', 2000);
        const background = await audio(page, '#background-sound');
        assert.ok(background.paused && background.time > 0, `the background paused: ${JSON.stringify(background)}`);
        assert.strictEqual((await state(page)).background, 'paused');
        assert.deepStrictEqual(errors, []);
    } finally {
        await close();
    }
});

// The bounding box of the pixels for which `ok(rgb)` holds, inside `within`.
function boundsOf(image, ok, within = {x: 0, y: 0, w: image.width, h: image.height}) {
    let left = Infinity, top = Infinity, right = -1, bottom = -1;
    for (let y = within.y; y < within.y + within.h; y++) {
        for (let x = within.x; x < within.x + within.w; x++) {
            if (ok(image.at(x, y))) {
                left = Math.min(left, x);
                top = Math.min(top, y);
                right = Math.max(right, x);
                bottom = Math.max(bottom, y);
            }
        }
    }
    return right < 0 ? null : {x: left, y: top, w: right - left + 1, h: bottom - top + 1};
}

function nearBox(actual, expected, tolerance, what) {
    assert.ok(actual && expected, `${what}: ${JSON.stringify(actual)} / ${JSON.stringify(expected)}`);
    const ok = ['x', 'y', 'w', 'h'].every((k) => Math.abs(actual[k] - expected[k]) <= tolerance);
    assert.ok(ok, `${what}: the page's ${JSON.stringify(actual)} is not near the player's ${JSON.stringify(expected)}`);
}

test("today's pictures show, their clips play and their sounds sound", async () => {
    const {page, errors, close} = await openShow(process.env.WEB_FORMATS);
    try {
        await page.click('#play');
        // index, colour in the picture's middle, the sound it plays
        const pictures = [
            [1, [200, 48, 48], '.ogg'], [2, [48, 200, 48], '.opus'], [3, [48, 48, 200], '.flac'],
            [4, [200, 200, 48], '.m4a'], [5, [200, 48, 200], null], [6, [48, 200, 200], null],
        ];
        for (const [index, colour, sound] of pictures) {
            await until(page, (s) => s.index === index, 2000);
            await page.waitForFunction(() => {
                const p = document.getElementById('picture');
                return p.complete && p.naturalWidth === 320;
            }, {timeout: 3000, polling: 50});
            const p = await pictureBox(page);
            near((await shot(page, `formats-${index}`)).at(p.x + p.w / 2, p.y + p.h / 2), colour, 24,
                 `the middle of picture ${index}`);
            if (sound) {
                await playing(page, '#picture-sound', sound, 3000);
                assert.strictEqual((await audio(page, '#picture-sound')).error, null);
            }
            await page.keyboard.press('ArrowRight');
        }
        // The H.264 clip as it was and the HEVC clip made WebM both show
        // their pictures, not the blank frame of a codec the browser lacks.
        for (const [index, colour, file] of [[7, [224, 112, 32], '.mp4'], [8, [128, 128, 128], '.webm']]) {
            await until(page, (s) => s.index === index && s.video === 'playing', 3000);
            await page.waitForFunction(() => document.getElementById('video').currentTime > 0.5,
                                       {timeout: 5000, polling: 50});
            const video = await page.$eval('#video', (v) => ({
                w: v.videoWidth, error: v.error, src: v.getAttribute('src') || ''}));
            assert.deepStrictEqual([video.w, video.error, video.src.endsWith(file)], [320, null, true],
                                   JSON.stringify(video));
            const v = await box(page, '#video');
            near((await shot(page, `formats-${index}`)).at(v.x + v.w / 2, v.y + v.h / 2), colour, 24,
                 `the middle of clip ${index}`);
            if (index === 7)
                await page.keyboard.press('ArrowRight');
        }
        assert.deepStrictEqual(errors, []);
    } finally {
        await close();
    }
});

test('a cross-fade runs for TRANSTIME and shows both pictures mid-way', async () => {
    const {page, errors, close} = await openShow(process.env.WEB_FADES);
    try {
        // The browser's own times of the incoming layer's opacity change.
        await page.evaluate(() => {
            window.fadeTimes = [];
            const layer = document.getElementById('layer-in');
            for (const type of ['transitionrun', 'transitionend'])
                layer.addEventListener(type, (e) => {
                    if (e.propertyName === 'opacity')
                        window.fadeTimes.push({type, t: performance.now()});
                });
        });
        await page.click('#play');
        const s = await until(page, (x) => x.transition && x.transition.progress >= 0.4, 4000);
        assert.deepStrictEqual([s.index, s.transition.kind, s.transition.ms], [2, 'crossfade', 800]);
        const middle = await shot(page, 'fade-1-middle');
        const area = await box(page, '#area');
        const [r, g, b] = middle.at(area.x + area.w / 2, area.y + area.h / 2);
        // Red going, green coming: both channels well inside, blue low.
        assert.ok(r > 60 && r < 180 && g > 60 && g < 180 && b < 70,
                  `mid-way the area is ${r},${g},${b}, not a mix of red and green`);
        await until(page, (x) => x.index === 2 && !x.transition, 3000);
        await page.waitForFunction(() => window.fadeTimes.some((e) => e.type === 'transitionend'), {timeout: 2000});
        const times = await page.evaluate(() => window.fadeTimes);
        const run = times.find((e) => e.type === 'transitionrun');
        const end = times.find((e) => e.type === 'transitionend');
        const took = end.t - run.t;
        console.log(`cross-fade of TRANSTIME 800 ms took ${took.toFixed(1)} ms in the browser`);
        assert.ok(Math.abs(took - 800) <= 50, `the cross-fade took ${took} ms`);
        const after = await shot(page, 'fade-2-after');
        near(after.at(area.x + area.w / 2, area.y + area.h / 2), [40, 200, 40], 12, 'green standing whole');
        // The next step waits its interval from the end of the fade.
        const next = await until(page, (x) => x.index === 3, 3000);
        // (on the page's 50 ms ticks).
        const gap = next.shownAt[2] - next.shownAt[1];
        assert.ok(gap >= 1800 && gap < 1950, `the next picture came ${gap} ms after the fade began`);
        assert.deepStrictEqual(errors, []);
    } finally {
        await close();
    }
});

test('the page draws the picture, the copyright and the info panel where the player does', {skip: !process.env.PLAYER_SHOT && 'no X server for the player'}, async () => {
    const player = decodePng(fs.readFileSync(process.env.PLAYER_SHOT));
    const {page, errors, close} = await openShow(process.env.WEB_GEOMETRY);
    try {
        await page.setViewport({width: player.width, height: player.height});
        await page.click('#play');
        await until(page, (s) => s.index === 1, 2000);
        await page.waitForFunction(() => document.getElementById('picture').complete);
        const web = await shot(page, 'geometry-page');
        const green = (c) => Math.abs(c[0] - 32) < 40 && Math.abs(c[1] - 192) < 40 && Math.abs(c[2] - 64) < 40;
        const playerPicture = boundsOf(player, green);
        // The 320 x 200 picture at its own size in the middle of the area,
        // not enlarged to fill it.
        assert.deepStrictEqual([playerPicture.w, playerPicture.h], [320, 200]);
        nearBox(boundsOf(web, green), playerPicture, 1, 'the picture');
        // The copyright's white letters in the picture's lower right corner.
        const white = (c) => c.every((v) => v > 200);
        const playerText = boundsOf(player, white, playerPicture);
        nearBox(boundsOf(web, white, playerPicture), playerText, 3, 'the copyright');
        // The info panel where the player's info window opens on I, as large.
        const [dx, dy, w, h] = (process.env.PLAYER_INFO || '').split(' ').map(Number);
        assert.ok(Number.isFinite(h), `the player's info window was not found (${process.env.PLAYER_INFO})`);
        await page.keyboard.press('i');
        await until(page, (s) => s.infoOpen, 1000);
        const panel = await box(page, '#info');
        const stage = await box(page, '#stage');
        nearBox({x: panel.x - stage.x, y: panel.y - stage.y, w: panel.w, h: panel.h}, {x: dx, y: dy, w, h}, 2,
                'the info panel');
        assert.deepStrictEqual(errors, []);
    } finally {
        await close();
    }
});
