// The page's sounds with a fake clock: the engine and the page's SoundDesk
// on fake audio elements that play for their file's length and report their
// end as a browser's do. Each case checks which sounds start when, and where
// the show is.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {ShowEngine, SoundDesk} = require('../show.js');

// An audio element as far as the page uses one: setting src loads (stops and
// rewinds), play() starts, the end pauses and fires 'ended' unless it loops.
class FakeAudio {
    constructor(name, clock, lengths, log) {
        Object.assign(this, {name, clock, lengths, log});
        this.source = '';
        this.paused = true;
        this.currentTime = 0;
        this.loop = false;
        this.rounds = 0;
        this.listeners = {};
    }
    set src(value) {
        this.source = value;
        this.load();
    }
    get src() {
        return this.source;
    }
    removeAttribute(name) {
        if (name === 'src')
            this.source = '';
    }
    load() {
        this.paused = true;
        this.currentTime = 0;
    }
    play() {
        if (!this.source || !(this.source in this.lengths)) {
            this.fire('error');
            return Promise.reject(new Error('cannot play'));
        }
        if (this.currentTime >= this.lengths[this.source])
            this.currentTime = 0;
        this.paused = false;
        this.log.push({what: this.name, file: this.source, at: this.clock.t, from: this.currentTime});
        return Promise.resolve();
    }
    pause() {
        if (!this.paused)
            this.log.push({what: this.name + ' paused', file: this.source, at: this.clock.t, from: this.currentTime});
        this.paused = true;
    }
    addEventListener(type, f) {
        (this.listeners[type] = this.listeners[type] || []).push(f);
    }
    fire(type) {
        for (const f of this.listeners[type] || [])
            f();
    }
    advance(ms) {
        if (this.paused)
            return;
        const length = this.lengths[this.source];
        this.currentTime = Math.round((this.currentTime + ms / 1000) * 1000) / 1000;
        if (this.currentTime < length)
            return;
        if (this.loop) {
            this.currentTime -= length;
            this.rounds++;
            return;
        }
        this.currentTime = length;
        this.paused = true;
        this.fire('ended');
    }
}

// Steps: an engine event by name, or "wait N" in the page's 50 ms ticks.
// `lengths` gives each sound file's length in seconds.
function runPage(show, steps, lengths) {
    const clock = {t: 0, now() { return this.t; }};
    const log = [];
    const picture = new FakeAudio('picture', clock, lengths, log);
    const background = new FakeAudio('background', clock, lengths, log);
    const engine = new ShowEngine({timer: 0, entries: [], ...show}, clock);
    const desk = new SoundDesk(picture, background, (path) => path);
    const act = (name, arg) => {
        engine[name](arg);
        desk.render(engine, (serial) => act('soundEnded', serial));
    };
    desk.listen((serial) => act('soundEnded', serial), () => act('backgroundEnded'),
                () => act('backgroundFailed'));
    for (const step of steps) {
        const [name, arg] = step.split(' ');
        if (name !== 'wait') {
            act(name);
            continue;
        }
        for (let left = Number(arg); left > 0; left -= 50) {
            const ms = Math.min(50, left);
            clock.t += ms;
            picture.advance(ms);
            background.advance(ms);
            engine.tick();
            desk.render(engine, (serial) => act('soundEnded', serial));
        }
    }
    return {engine, log, picture, background};
}

const starts = (log, what) => log.filter((e) => e.what === what).map((e) => [e.file, e.at]);

const pictures = (...extras) => extras.map((extra, i) => ({picture: `${i + 1}.jpg`, ...extra}));
const B = (file) => ({sound: file, soundClass: 'B'});
const A = (file) => ({sound: file, soundClass: 'A'});

test('every picture sound starts when its picture comes', async (t) => {
    const cases = [
        {name: 'two class B sounds on consecutive pictures hold each in turn, then the show goes on',
         show: {timer: 1, entries: pictures(B('b1.wav'), B('b2.wav'), {})},
         lengths: {'b1.wav': 1.5, 'b2.wav': 2.5},
         steps: ['start', 'wait 8000'],
         // b1 ends at 1.5 s, the next poll (2 s) steps to b2; b2 ends at 4.5 s,
         // the poll at 5 s steps on.
         sounds: [['b1.wav', 0], ['b2.wav', 2000]], shown: [1, 2, 3]},
        {name: 'the same class B file on consecutive pictures plays again',
         show: {timer: 1, entries: pictures(B('b.wav'), B('b.wav'), {})},
         lengths: {'b.wav': 1.5},
         steps: ['start', 'wait 8000'],
         sounds: [['b.wav', 0], ['b.wav', 2000]], shown: [1, 2, 3]},
        {name: 'a sound after an ended one starts (class A, then class B)',
         show: {timer: 4, entries: pictures(A('a.wav'), B('b.wav'), {}, {})},
         lengths: {'a.wav': 2.5, 'b.wav': 2},
         steps: ['start', 'wait 13000'],
         sounds: [['a.wav', 0], ['b.wav', 4000]], shown: [1, 2, 3, 4]},
        {name: 'a class A sound stepped over by a key is replaced at once',
         show: {timer: 0, entries: pictures(A('a.wav'), A('b.wav'), {})},
         lengths: {'a.wav': 5, 'b.wav': 5},
         steps: ['start', 'wait 500', 'next', 'wait 100', 'next'],
         sounds: [['a.wav', 0], ['b.wav', 500]], shown: [1, 2, 3]},
        {name: 'a sound that cannot play releases its class B hold',
         show: {timer: 1, entries: pictures(B('missing.wav'), {})},
         lengths: {},
         steps: ['start', 'wait 1000'],
         sounds: [['missing.wav', 0]], shown: [1, 2], tried: true},
    ];
    for (const c of cases) {
        await t.test(c.name, async () => {
            const {engine, log} = runPage(c.show, c.steps, c.lengths);
            await new Promise((r) => setImmediate(r));
            if (!c.tried)
                assert.deepStrictEqual(starts(log, 'picture'), c.sounds);
            assert.deepStrictEqual(engine.shown, c.shown);
        });
    }
});

test('the background sound starts when its rule says and follows BGS_MUTE and BGS_REPEAT', async (t) => {
    const lengths = {'bg.wav': 3, 'a.wav': 1, 'b.wav': 1};
    const cases = [
        {name: 'without BGS_MUTE it starts with the first picture and plays under picture sounds',
         show: {bgsFile: 'bg.wav', bgsRepeat: 1, entries: pictures(A('a.wav'), {})},
         steps: ['start', 'wait 500'],
         check: ({log, background}) => {
             assert.deepStrictEqual(starts(log, 'background'), [['bg.wav', 0]]);
             assert.strictEqual(background.paused, false);
         }},
        {name: 'with BGS_MUTE it waits for a picture without sound while none plays',
         show: {bgsFile: 'bg.wav', bgsMute: 1, bgsRepeat: 1, entries: pictures(B('b.wav'), {}, {})},
         steps: ['start', 'wait 500', 'next', 'wait 1000', 'next', 'wait 100'],
         // b.wav still plays when the second picture comes: no background
         // yet; it has ended by the third.
         check: ({log}) => assert.deepStrictEqual(starts(log, 'background'), [['bg.wav', 1500]])},
        {name: 'BGS_MUTE pauses it under a picture sound and the next silent picture resumes it',
         show: {bgsFile: 'bg.wav', bgsMute: 1, bgsRepeat: 1, entries: pictures({}, A('a.wav'), {})},
         steps: ['start', 'wait 1000', 'next', 'wait 1500', 'next', 'wait 100'],
         check: ({log, background, engine}) => {
             assert.deepStrictEqual(log.map((e) => [e.what, e.file, e.at, e.from]), [
                 ['background', 'bg.wav', 0, 0],
                 ['background paused', 'bg.wav', 1000, 1],
                 ['picture', 'a.wav', 1000, 0],
                 // resumed where it paused, not from its start
                 ['background', 'bg.wav', 2500, 1],
             ]);
             assert.strictEqual(background.paused, false);
             assert.strictEqual(engine.background, 'playing');
         }},
        {name: 'BGS_REPEAT plays it round and round',
         show: {bgsFile: 'bg.wav', bgsRepeat: 1, entries: pictures({})},
         steps: ['start', 'wait 10000'],
         check: ({background, engine}) => {
             assert.strictEqual(background.rounds, 3);
             assert.strictEqual(background.paused, false);
             assert.strictEqual(engine.background, 'playing');
         }},
        {name: 'without BGS_REPEAT it plays once, and later pictures do not start it again',
         show: {bgsFile: 'bg.wav', entries: pictures({}, {}, {})},
         steps: ['start', 'wait 3500', 'next', 'next', 'wait 1000'],
         check: ({log, background, engine}) => {
             assert.deepStrictEqual(starts(log, 'background'), [['bg.wav', 0]]);
             assert.strictEqual(background.paused, true);
             assert.strictEqual(engine.background, 'done');
         }},
        {name: 'a background that cannot play is not tried again',
         show: {bgsFile: 'nothing.wav', bgsRepeat: 1, entries: pictures({}, {})},
         steps: ['start', 'wait 200', 'next', 'wait 200'],
         check: ({log, engine}) => {
             assert.deepStrictEqual(starts(log, 'background'), []);
             assert.strictEqual(engine.background, 'done');
         }},
        {name: 'Esc silences both',
         show: {bgsFile: 'bg.wav', entries: pictures(A('a.wav'))},
         steps: ['start', 'wait 200', 'exit'],
         check: ({picture, background}) => {
             assert.strictEqual(picture.paused, true);
             assert.strictEqual(background.paused, true);
         }},
    ];
    for (const c of cases) {
        await t.test(c.name, async () => {
            const run = runPage(c.show, c.steps, lengths);
            await new Promise((r) => setImmediate(r));
            c.check(run);
        });
    }
});
