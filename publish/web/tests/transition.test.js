// Transitions and motion in the page's engine on a fake clock: when each
// picture comes, how long its transition runs, which kind it is, and how far
// its pan-and-zoom has gone, by the rules the player and the video share.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {transitionInto, motionAt} = require('../show.js');
const {runSteps} = require('./run-steps.js');

function entries(n, extra = {}) {
    return Array.from({length: n}, (_, i) => ({picture: `media/${i + 1}.jpg`, ...(extra[i + 1] || {})}));
}

const cases = [
    {name: 'a cut steps at each interval as before', show: {timer: 2, transition: 0},
     steps: ['start', 'wait 6000'], shown: [1, 2, 3], at: [0, 2000, 4000]},
    {name: 'the interval runs from the end of the transition', show: {timer: 2, transition: 1, transTime: 500},
     steps: ['start', 'wait 7000'], shown: [1, 2, 3], at: [0, 2000, 4500]},
    {name: 'mid-way the transition runs with its progress', show: {timer: 2, transition: 7, transTime: 1000},
     steps: ['start', 'wait 2500'], shown: [1, 2], at: [0, 2000],
     expect: {transition: {kind: 'push-left', ms: 1000, progress: 0.5}, timerSet: false}},
    {name: 'out-of-range time is the default', show: {timer: 1, transition: 1, transTime: 7000},
     steps: ['start', 'wait 1500'], shown: [1, 2], expect: {transition: {kind: 'crossfade', ms: 1000, progress: 0.5}}},
    {name: 'an unknown kind cuts', show: {timer: 1, transition: 13, transTime: 500},
     steps: ['start', 'wait 2000'], shown: [1, 2, 3], at: [0, 1000, 2000], expect: {transition: null}},
    {name: 'a key finishes it and the next starts at once', show: {timer: 2, transition: 1, transTime: 1000},
     steps: ['start', 'next', 'wait 200', 'next'], shown: [1, 2, 3], at: [0, 0, 200],
     expect: {transition: {kind: 'crossfade', ms: 1000, progress: 0}}},
    {name: 'a jump cuts', show: {timer: 2, transition: 1, transTime: 1000},
     steps: ['start', 'next', 'last'], shown: [1, 2, 3], expect: {transition: null, timerSet: false}},
    {name: 'Esc ends it at once', show: {timer: 2, transition: 1, transTime: 1000},
     steps: ['start', 'next', 'exit'], shown: [1, 2], expect: {transition: null, phase: 'ended'}},
    {name: 'a video comes and goes with a cut',
     show: {timer: 1, transition: 1, transTime: 500, entries: [{picture: 'a.jpg'}, {video: 'v.webm'}, {picture: 'c.jpg'}]},
     steps: ['start', 'wait 1000'], shown: [1, 2], expect: {transition: null}},
    {name: 'the end picture comes in with the transition',
     show: {transition: 2, transTime: 400, endPicture: 'media/end.jpg'},
     steps: ['start', 'last', 'next', 'wait 200'], shown: [1, 3, 4],
     expect: {showingEnd: true, transition: {kind: 'fade', ms: 400, progress: 0.5}}},
    {name: 'a class B sound holds from the end of the transition',
     show: {timer: 1, transition: 1, transTime: 500, entries: entries(3, {2: {sound: 'b.wav', soundClass: 'B'}})},
     steps: ['start', 'wait 1000', 'wait 1000', 'soundEnded', 'wait 1000'], shown: [1, 2, 3], at: [0, 1000, 2500]},
    {name: 'the motion runs over the interval after the transition',
     show: {timer: 2, transition: 1, transTime: 500, motion: 1},
     steps: ['start', 'wait 2000', 'wait 500', 'wait 1000'], shown: [1, 2], expect: {motion: 0.5}},
    {name: 'the motion stands at its end while a sound holds',
     show: {timer: 1, motion: 2, entries: entries(2, {1: {sound: 'b.wav', soundClass: 'B'}})},
     steps: ['start', 'wait 3000'], shown: [1], expect: {motion: 1}},
];

test('transition sequences', async (t) => {
    for (const c of cases) {
        await t.test(c.name, () => {
            const state = runSteps({entries: entries(3), timer: 0, ...c.show}, c.steps).snapshot();
            assert.deepStrictEqual(state.shown, c.shown);
            if (c.at)
                assert.deepStrictEqual(state.shownAt, c.at, 'times');
            for (const [key, value] of Object.entries(c.expect || {}))
                assert.deepStrictEqual(state[key], value, key);
        });
    }
});

test('one transition per picture: chosen from the position, neighbours differ, all eleven come', () => {
    const kinds = Array.from({length: 11}, (_, i) => transitionInto(12, i + 1));
    assert.deepStrictEqual([...kinds].sort((a, b) => a - b), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]);
    for (let i = 1; i < kinds.length; i++)
        assert.notStrictEqual(kinds[i], kinds[i - 1]);
    assert.strictEqual(transitionInto(12, 12), kinds[0]);
    assert.strictEqual(transitionInto(-1, 3), 0);
    assert.strictEqual(transitionInto(4, 3), 4);
});

test('motion windows: whole to 85 % towards the corner of the position', () => {
    assert.deepStrictEqual(motionAt(1, 1, 0), {left: 0, top: 0, size: 1});
    const end = motionAt(1, 3, 1);
    assert.ok(Math.abs(end.size - 0.85) < 1e-12);
    assert.ok(Math.abs(end.left - 0.15) < 1e-12 && Math.abs(end.top - 0.15) < 1e-12);
    assert.ok(Math.abs(motionAt(2, 2, 0).size - 0.85) < 1e-12);
    assert.deepStrictEqual(motionAt(0, 2, 0.5), {left: 0, top: 0, size: 1});
});
