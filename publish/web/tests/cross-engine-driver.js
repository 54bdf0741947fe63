// Runs show sequences through the page's engine for the cross-engine test of
// the desktop player: reads a JSON array of {show, steps} on standard input,
// prints one line per case: the entries shown with the clock at each
// ("2@1000"), then "|" and the phase.
// With "--fit", reads rows of "areaWidth areaHeight margin width height"
// instead and prints the page's picture rectangle for each: "left top right bottom".
'use strict';
const {runSteps} = require('./run-steps.js');
const {fitRect} = require('../show.js');

function run({show, steps}) {
    const engine = runSteps(show, steps);
    const shown = engine.shown.map((index, i) => `${index}@${engine.shownAt[i]}`);
    return `${shown.join(' ')}|${engine.phase}`;
}

let input = '';
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
    if (process.argv.includes('--fit')) {
        for (const row of input.split('\n').filter((line) => line.trim())) {
            const [w, h, margin, pw, ph] = row.trim().split(/\s+/).map(Number);
            const r = fitRect(w, h, margin, pw, ph);
            console.log(`${r.left} ${r.top} ${r.right} ${r.bottom}`);
        }
        return;
    }
    for (const c of JSON.parse(input))
        console.log(run(c));
});
