// The show engine of the web page driven by a fake clock: each case is a
// sequence of events and clock steps, checked against the pictures shown and
// the state that matters for the rule under test.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {ShowEngine} = require('../show.js');
const {runSteps} = require('./run-steps.js');

function entries(n, extra = {}) {
    return Array.from({length: n}, (_, i) => ({picture: `media/${i + 1}.jpg`, ...(extra[i + 1] || {})}));
}

function run(show, steps) {
    return runSteps({entries: entries(3), timer: 0, ...show}, steps).snapshot();
}

const cases = [
    {name: 'timer steps once per interval', show: {timer: 2},
     steps: ['start', 'wait 1950', 'wait 100', 'wait 2000'], shown: [1, 2, 3]},
    {name: 'timer off: only keys step', show: {timer: 0},
     steps: ['start', 'wait 60000', 'next'], shown: [1, 2]},
    {name: 'timer above a minute plays as a minute', show: {timer: 600},
     steps: ['start', 'wait 59950', 'wait 100'], shown: [1, 2]},
    {name: 'last picture without wrap: timer stops there', show: {timer: 1},
     steps: ['start', 'wait 10000'], shown: [1, 2, 3], expect: {phase: 'playing', index: 3}},
    {name: 'wrap goes round', show: {timer: 1, wrap: 1},
     steps: ['start', 'wait 4000'], shown: [1, 2, 3, 1, 2]},
    {name: 'wrap backward from the first', show: {wrap: 1},
     steps: ['start', 'previous', 'previous'], shown: [1, 3, 2]},
    {name: 'backward direction is kept by the timer', show: {timer: 1},
     steps: ['start', 'last', 'previous', 'wait 1000'], shown: [1, 3, 2, 1]},
    {name: 'auto exit ends after the last interval', show: {timer: 1, autoExit: 1},
     steps: ['start', 'wait 2000', 'wait 999'], shown: [1, 2, 3], expect: {phase: 'playing'}},
    {name: 'auto exit: end screen', show: {timer: 1, autoExit: 1},
     steps: ['start', 'wait 3000'], shown: [1, 2, 3], expect: {phase: 'ended'}},
    {name: 'forward past the last shows the end picture', show: {endPicture: 'media/end.jpg'},
     steps: ['start', 'last', 'next'], shown: [1, 3, 4], expect: {showingEnd: true}},
    {name: 'no end picture: forward at the last stays', show: {},
     steps: ['start', 'last', 'next'], shown: [1, 3], expect: {index: 3}},
    {name: 'Esc ends the show and silences it', show: {timer: 2, bgsFile: 'media/bg.wav'},
     steps: ['start', 'exit', 'wait 5000'], shown: [1], expect: {phase: 'ended', background: 'off', timerSet: false}},
    {name: 'Space stops the timer until the next step', show: {timer: 1},
     steps: ['start', 'stop', 'wait 5000', 'next', 'wait 1000'], shown: [1, 2, 3]},
    {name: 'Home stops the timer, as in the player', show: {timer: 1},
     steps: ['start', 'wait 1000', 'first', 'wait 5000'], shown: [1, 2, 1], expect: {timerSet: false}},
    {name: 'class B sound holds the picture until it ends',
     show: {timer: 1, entries: entries(3, {1: {sound: 'media/b.wav', soundClass: 'B'}})},
     steps: ['start', 'wait 5000'], shown: [1], expect: {advanceAllowed: false}},
    {name: 'class B: the next poll after the end steps',
     show: {timer: 1, entries: entries(3, {1: {sound: 'media/b.wav', soundClass: 'B'}})},
     steps: ['start', 'wait 5000', 'soundEnded', 'wait 1000'], shown: [1, 2], expect: {advanceAllowed: true}},
    {name: 'class A sound does not hold',
     show: {timer: 1, entries: entries(3, {1: {sound: 'media/a.wav', soundClass: 'A'}})},
     steps: ['start', 'wait 1000'], shown: [1, 2], expect: {sound: {index: 1, cls: 'A'}}},
    {name: 'class B sound plays on into a picture without sound and holds it',
     show: {timer: 1, entries: entries(3, {1: {sound: 'media/b.wav', soundClass: 'B'}})},
     steps: ['start', 'next', 'wait 3000'], shown: [1, 2], expect: {advanceAllowed: false}},
    {name: 'open info stops the timer with INFOTEXTSTOPTIMER', show: {timer: 1, infoTextStopTimer: 1},
     steps: ['start', 'toggleInfo', 'wait 5000'], shown: [1], expect: {infoOpen: true}},
    {name: 'closing info lets the next poll step', show: {timer: 1, infoTextStopTimer: 1},
     steps: ['start', 'toggleInfo', 'wait 5000', 'toggleInfo', 'wait 1000'], shown: [1, 2]},
    {name: 'info open without INFOTEXTSTOPTIMER does not hold', show: {timer: 1, infoAutoOpen: 1},
     steps: ['start', 'wait 1000'], shown: [1, 2], expect: {infoOpen: true}},
    {name: 'INFOAUTOOPEN with INFOTEXTSTOPTIMER holds from the start', show: {timer: 1, infoAutoOpen: 1, infoTextStopTimer: 1},
     steps: ['start', 'wait 3000'], shown: [1]},
    {name: 'a video holds the show until it ends',
     show: {timer: 1, entries: entries(3, {2: {video: 'media/2.webm'}})},
     steps: ['start', 'wait 1000', 'wait 5000'], shown: [1, 2], expect: {video: 'playing'}},
    {name: 'after the video ends the next poll steps',
     show: {timer: 1, entries: entries(3, {2: {video: 'media/2.webm'}})},
     steps: ['start', 'wait 1000', 'wait 3000', 'videoEnded', 'wait 1000'], shown: [1, 2, 3], expect: {video: 'none'}},
    {name: 'keys before Play do nothing', show: {timer: 1},
     steps: ['next', 'last', 'wait 5000'], shown: [], expect: {phase: 'start', index: 0}},
    {name: 'an empty show starts and stays empty', show: {entries: [], timer: 1},
     steps: ['start', 'next', 'wait 3000'], shown: [], expect: {phase: 'playing', index: 0}},
];

test('engine sequences', async (t) => {
    for (const c of cases) {
        await t.test(c.name, () => {
            const state = run(c.show, c.steps);
            assert.deepStrictEqual(state.shown, c.shown);
            for (const [key, value] of Object.entries(c.expect || {}))
                assert.deepStrictEqual(state[key], value, key);
        });
    }
});

test('background sound pauses for picture sounds with BGS_MUTE only', () => {
    const withSound = entries(3, {2: {sound: 'media/a.wav', soundClass: 'A'}});
    const muted = run({entries: withSound, bgsFile: 'media/bg.wav', bgsMute: 1}, ['start', 'next']);
    assert.strictEqual(muted.background, 'paused');
    const mixed = run({entries: withSound, bgsFile: 'media/bg.wav', bgsMute: 0}, ['start', 'next']);
    assert.strictEqual(mixed.background, 'playing');
    // After the picture sound ends, the next picture without sound resumes it.
    const resumed = run({entries: withSound, bgsFile: 'media/bg.wav', bgsMute: 1},
                        ['start', 'next', 'soundEnded', 'next']);
    assert.strictEqual(resumed.background, 'playing');
});

test('a stale sound end does not release a newer class B sound', () => {
    const clock = {now: () => 0};
    const show = {timer: 1, entries: entries(2, {1: {sound: 'a.wav', soundClass: 'B'}, 2: {sound: 'b.wav', soundClass: 'B'}})};
    const engine = new ShowEngine(show, clock);
    engine.start();
    const first = engine.sound.serial;
    engine.next();
    engine.soundEnded(first);
    assert.strictEqual(engine.advanceAllowed, false);
    engine.soundEnded(engine.sound.serial);
    assert.strictEqual(engine.advanceAllowed, true);
});
