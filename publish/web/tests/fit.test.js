// The page places pictures by the player's rule: every row of the table the
// player's FitRect is checked against (fit-rect-cases.txt) must come out the same.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {fitRect, infoTextIsBlack} = require('../show.js');

function readCases() {
    return fs.readFileSync(path.join(__dirname, 'fit-rect-cases.txt'), 'utf8')
        .split('\n')
        .filter((line) => line.trim() && !line.startsWith('#'))
        .map((line) => line.trim().split(/\s+/).map(Number));
}

test('fitRect places every picture of the shared table as the player does', () => {
    const cases = readCases();
    assert.ok(cases.length > 10, 'the table was read');
    for (const [l, t, r, b, margin, w, h, ...expected] of cases) {
        const got = fitRect(r - l, b - t, margin, w, h);
        assert.deepStrictEqual([got.left, got.top, got.right, got.bottom], expected,
                               `${w} x ${h} in ${r - l} x ${b - t}, margin ${margin}`);
    }
});

test('the info panel takes black text on light colours, white on dark ones', () => {
    assert.strictEqual(infoTextIsBlack([192, 192, 192]), true);
    assert.strictEqual(infoTextIsBlack([80, 80, 80]), false);
    // Blue counts for little: a bright blue is still dark.
    assert.strictEqual(infoTextIsBlack([0, 0, 255]), false);
    assert.strictEqual(infoTextIsBlack([0, 255, 0]), true);
});
