// Runs show sequences through the page's engine for the cross-engine test of
// the desktop player: reads a JSON array of {show, steps} on standard input,
// prints one line per case: the entries shown, then "|" and the phase.
'use strict';
const {runSteps} = require('./run-steps.js');

function run({show, steps}) {
    const engine = runSteps(show, steps);
    return `${engine.shown.join(' ')}|${engine.phase}`;
}

let input = '';
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
    for (const c of JSON.parse(input))
        console.log(run(c));
});
