// Drives the page's engine through a sequence of steps with a fake clock:
// an engine event by name, "soundEnded" (the picture sound playing ends) or
// "wait N", which moves the clock N ms in the page's own 50 ms ticks.
'use strict';
const {ShowEngine} = require('../show.js');

function runSteps(show, steps) {
    const clock = {t: 0, now() { return this.t; }};
    const engine = new ShowEngine(show, clock);
    for (const step of steps) {
        const [name, arg] = step.split(' ');
        if (name === 'wait') {
            for (let left = Number(arg); left > 0; left -= 50) {
                clock.t += Math.min(50, left);
                engine.tick();
            }
        } else if (name === 'soundEnded') {
            engine.soundEnded(engine.sound && engine.sound.serial);
        } else if (typeof engine[name] === 'function') {
            engine[name]();
        } else {
            throw new Error('unknown step ' + step);
        }
    }
    return engine;
}

module.exports = {runSteps};
