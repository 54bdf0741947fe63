// The show player of a published web folder. Two parts: ShowEngine, the
// rules of a running show as a state machine fed by events and a clock (no
// DOM, so Node's test runner drives it with a fake clock), and ShowPage, which
// turns keys, buttons, media events and a ticking clock into engine events
// and the engine's state into what the page shows.
'use strict';

(function (root) {
    const POLL_MS = 1000;
    const SOON_MS = 100;

    // Transitions and motion by the rules the player and the video use
    // (show/Transition.cpp): the kinds by number, one per picture chosen from
    // the position alone, out-of-range settings as their defaults.
    const TRANSITIONS = ['cut', 'crossfade', 'fade', 'wipe-left', 'wipe-right', 'wipe-top',
        'wipe-bottom', 'push-left', 'push-right', 'push-top', 'push-bottom', 'zoom'];
    const ONE_PER_PICTURE = 12;
    const MANUAL_MOTION_MS = 5000;
    function transitionInto(setting, position) {
        const kinds = TRANSITIONS.length - 1;
        if (setting === ONE_PER_PICTURE)
            return 1 + ((Math.max(position, 1) - 1) * 4) % kinds;
        if (!Number.isInteger(setting) || setting < 0 || setting > kinds)
            return 0;
        return setting;
    }
    function transitionMs(show) {
        if (transitionInto(Number(show.transition), 1) === 0)
            return 0;
        const ms = Number(show.transTime);
        return Number.isInteger(ms) && ms >= 100 && ms <= 5000 ? ms : 1000;
    }
    // The shown part of a moving picture: from the whole towards 85 % of it
    // at the corner the position picks (1), or back (2).
    function motionAt(motion, position, progress) {
        if (motion !== 1 && motion !== 2)
            return {left: 0, top: 0, size: 1};
        const p = Math.min(1, Math.max(0, progress));
        const t = motion === 1 ? p : 1 - p;
        const size = 1 - 0.15 * t;
        const corner = (Math.max(position, 1) - 1) % 4;
        const room = 1 - size;
        return {left: corner === 1 || corner === 2 ? room : 0, top: corner === 2 || corner === 3 ? room : 0, size};
    }

    // The rules of the desktop player: stepping, the advance timer and what
    // holds it (info panel, class B sound, playing video), the end picture
    // and the end of the show. Entry indexes count from 1, as the player's do.
    class ShowEngine {
        constructor(show, clock) {
            this.show = show;
            this.clock = clock;
            const seconds = Math.max(0, Math.floor(Number(show.timer) || 0));
            this.timerOn = seconds > 0;
            this.interval = Math.min(seconds, 60) * 1000;
            this.wrap = !!show.wrap;
            this.count = show.entries.length;
            this.index = 0;
            this.forward = true;
            this.deadline = null;
            this.infoOpen = false;
            this.video = 'none'; // 'none' | 'playing' | 'finished'
            this.sound = null; // {index, file, cls} while a picture sound plays
            this.background = 'off'; // 'off' | 'playing' | 'paused' | 'done'
            this.soundSerial = 0; // the serial of the last picture sound started
            this.phase = 'start'; // 'start' | 'playing' | 'ended'
            this.shown = []; // every index put on screen, for tests and the page
            this.shownAt = []; // the clock at each of them
            this.transitionMs = transitionMs(show);
            this.motion = show.motion === 1 || show.motion === 2 ? show.motion : 0;
            this.motionMs = this.interval > 0 ? this.interval : MANUAL_MOTION_MS;
            // The step's transition while it runs: {kind, start, ms, serial}.
            this.transition = null;
            this.transitionSerial = 0;
            this.shownSince = 0; // when the picture on screen began to stand whole
        }

        get advanceAllowed() {
            return !(this.sound && this.sound.cls === 'B');
        }
        get showingEnd() {
            return this.index === this.count + 1;
        }
        get entry() {
            return this.show.entries[this.index - 1] || null;
        }

        // The Play button.
        start() {
            if (this.phase !== 'start')
                return;
            this.phase = 'playing';
            if (this.count === 0)
                return;
            if (this.show.infoAutoOpen)
                this.infoOpen = true;
            this.first();
            if (this.video !== 'playing')
                this.startAdvance();
        }

        // Timer handling, as the window timer of the player.
        startAdvance() {
            if (this.timerOn)
                this.deadline = this.clock.now() + this.interval;
        }
        pollAdvance() {
            if (this.timerOn)
                this.deadline = this.clock.now() + POLL_MS;
        }
        stop() {
            this.deadline = null;
        }
        // Called by the page's clock; ends a transition and fires the timer when due.
        tick() {
            if (this.phase !== 'playing')
                return;
            if (this.transition && this.clock.now() >= this.transition.start + this.transition.ms) {
                this.endTransition();
                return;
            }
            if (this.deadline === null)
                return;
            if (this.clock.now() < this.deadline)
                return;
            this.onTimer();
        }
        onTimer() {
            if ((this.show.infoTextStopTimer && this.infoOpen) || !this.advanceAllowed) {
                this.pollAdvance();
                return;
            }
            if (this.video === 'playing') {
                this.pollAdvance();
                return;
            }
            this.closeVideo();
            this.stop();
            const prepared = this.prepareTransition();
            if (this.step(this.forward)) {
                this.showCurrent();
                this.beginTransition(prepared);
                this.startAdvanceAfterTransition();
            } else if (this.show.autoExit) {
                this.exit();
            }
        }

        step(forward) {
            if (forward) {
                if (this.index < this.count) {
                    this.index++;
                    return true;
                }
            } else if (this.index > 1) {
                this.index--;
                return true;
            }
            if (!this.wrap)
                return false;
            this.index = forward ? 1 : this.count;
            return true;
        }

        // Navigation: keys, buttons, swipes.
        navigable() {
            return this.phase === 'playing' && this.count > 0;
        }
        first() {
            if (!this.navigable())
                return;
            // A jump cuts.
            this.dropTransition();
            this.stop();
            this.closeVideo();
            this.forward = true;
            this.index = 1;
            this.showCurrent();
        }
        last() {
            if (!this.navigable())
                return;
            this.dropTransition();
            this.stop();
            this.closeVideo();
            this.index = this.count;
            this.showCurrent();
        }
        next() {
            if (!this.navigable())
                return;
            this.stop();
            this.closeVideo();
            this.forward = true;
            const prepared = this.prepareTransition();
            if (this.step(true)) {
                this.showCurrent();
                this.beginTransition(prepared);
            } else {
                this.showEndPicture();
                this.beginTransition(prepared && this.showingEnd);
            }
            this.startAdvanceAfterTransition();
        }
        previous() {
            if (!this.navigable())
                return;
            this.stop();
            this.closeVideo();
            this.forward = false;
            const prepared = this.prepareTransition();
            if (this.step(false)) {
                this.showCurrent();
                this.beginTransition(prepared);
            }
            this.startAdvanceAfterTransition();
        }

        // A picture on screen (not a video) gives way by the show's
        // transition; a key during one finishes it and the next one starts
        // from the picture standing whole, as in the player.
        showsPicture() {
            if (this.showingEnd)
                return !!this.show.endPicture;
            const entry = this.entry;
            return !!entry && !entry.video && !!entry.picture;
        }
        prepareTransition() {
            this.dropTransition();
            return this.transitionMs > 0 && this.showsPicture();
        }
        beginTransition(prepared) {
            if (!prepared || !this.showsPicture())
                return;
            const position = this.showingEnd ? this.count + 1 : this.index;
            const kind = transitionInto(Number(this.show.transition), position);
            if (kind === 0)
                return;
            this.transitionSerial++;
            this.transition = {kind: TRANSITIONS[kind], start: this.clock.now(), ms: this.transitionMs,
                serial: this.transitionSerial};
        }
        startAdvanceAfterTransition() {
            if (!this.transition)
                this.startAdvance();
        }
        dropTransition() {
            if (!this.transition)
                return;
            this.transition = null;
            this.shownSince = this.clock.now();
        }
        endTransition() {
            this.transition = null;
            this.shownSince = this.clock.now();
            if (this.video !== 'playing')
                this.startAdvance();
        }
        transitionProgress() {
            if (!this.transition)
                return 1;
            return Math.min(1, (this.clock.now() - this.transition.start) / this.transition.ms);
        }
        // How far the picture on screen is through its pan-and-zoom: over
        // its interval from the end of its transition, still while one runs.
        motionProgress() {
            if (!this.motion || this.transition)
                return 0;
            return Math.min(1, (this.clock.now() - this.shownSince) / this.motionMs);
        }
        toggleInfo() {
            if (this.phase === 'playing')
                this.infoOpen = !this.infoOpen;
        }
        // Esc, the Exit button, or the timer at the end with AUTOEXIT.
        exit() {
            if (this.phase !== 'playing')
                return;
            this.dropTransition();
            this.stop();
            this.closeVideo();
            this.sound = null;
            this.background = 'off';
            this.infoOpen = false;
            this.phase = 'ended';
        }

        showEndPicture() {
            if (!this.show.endPicture)
                return;
            this.index = this.count + 1;
            this.infoOpen = false;
            this.shown.push(this.index);
            this.shownAt.push(this.clock.now());
            this.shownSince = this.clock.now();
        }

        showCurrent() {
            const entry = this.entry;
            if (!entry)
                return;
            this.shown.push(this.index);
            this.shownAt.push(this.clock.now());
            this.shownSince = this.clock.now();
            this.startSound(entry);
            if (entry.video) {
                this.video = 'playing';
                this.startAdvance();
            }
        }

        // A picture sound replaces the one playing; a picture without sound
        // lets the last one play on. Every sound started gets a serial of its
        // own, so an end reported for an earlier sound never ends a later one,
        // and the page starts each new sound even when the one before ended.
        // The background starts with the first picture that lets it (with
        // BGS_MUTE one without sound while none plays), pauses for picture
        // sounds under BGS_MUTE and resumes at the next picture without
        // sound; once it ended without BGS_REPEAT it stays silent.
        startSound(entry) {
            let started = false;
            if (entry.sound) {
                this.soundSerial++;
                this.sound = {index: this.index, file: entry.sound, cls: entry.soundClass === 'B' ? 'B' : 'A', serial: this.soundSerial};
                started = true;
                this.pauseBackground();
            }
            if (!this.show.bgsMute || (!started && !this.sound))
                this.continueBackground();
        }
        continueBackground() {
            if (this.show.bgsFile && (this.background === 'off' || this.background === 'paused'))
                this.background = 'playing';
        }
        pauseBackground() {
            if (this.show.bgsMute && this.background === 'playing')
                this.background = 'paused';
        }
        // The page's audio element of a picture sound ended (or failed).
        soundEnded(serial) {
            if (!this.sound || this.sound.serial !== serial)
                return;
            this.sound = null;
        }
        // The background sound reached its end; with BGS_REPEAT the page
        // plays it again from its start.
        backgroundEnded() {
            if (!this.show.bgsRepeat && this.background !== 'off')
                this.background = 'done';
        }
        backgroundFailed() {
            if (this.background !== 'off')
                this.background = 'done';
        }

        videoEnded() {
            if (this.video === 'playing')
                this.video = 'finished';
        }
        closeVideo() {
            this.video = 'none';
        }
        // The video's own close button: the show moves on soon.
        closeVideoSoon() {
            this.closeVideo();
            if (this.timerOn)
                this.deadline = this.clock.now() + SOON_MS;
        }

        // What the page reads (and the browser test with it).
        snapshot() {
            return {
                phase: this.phase,
                index: this.index,
                showingEnd: this.showingEnd,
                timerSet: this.deadline !== null,
                infoOpen: this.infoOpen,
                advanceAllowed: this.advanceAllowed,
                video: this.video,
                sound: this.sound ? {index: this.sound.index, cls: this.sound.cls} : null,
                background: this.background,
                shown: this.shown.slice(),
                shownAt: this.shownAt.slice(),
                transition: this.transition ? {kind: this.transition.kind, ms: this.transition.ms,
                    progress: this.transitionProgress()} : null,
                motion: this.motion ? this.motionProgress() : null,
            };
        }
    }


    // The page's two audio elements played as the engine says: the picture
    // sound (a new one for every serial the engine hands out) and the
    // background. Elements need only src, loop, paused, currentTime, play(),
    // pause() and ended/error listeners, so Node's tests give it fakes.
    class SoundDesk {
        constructor(picture, background, urlOf) {
            this.picture = picture;
            this.background = background;
            this.urlOf = urlOf;
            this.playing = 0; // the serial of the sound in the picture element
            this.backgroundLoaded = false;
        }

        // `onPictureEnded(serial)` hears which sound ended, `onBackgroundEnded()`
        // the background's end,
        // `onBackgroundFailed()` a background that cannot play: it is not
        // tried again, or it would fail again at once, for ever.
        listen(onPictureEnded, onBackgroundEnded, onBackgroundFailed) {
            const ended = () => onPictureEnded(this.playing);
            this.picture.addEventListener('ended', ended);
            this.picture.addEventListener('error', ended);
            this.background.addEventListener('ended', onBackgroundEnded);
            this.background.addEventListener('error', onBackgroundFailed);
        }

        render(engine, onPictureEnded) {
            if (engine.phase !== 'playing') {
                this.silence();
                return;
            }
            // As in the player: the background falls silent before a picture
            // sound starts over it.
            const background = this.background;
            background.loop = !!engine.show.bgsRepeat;
            if (engine.background !== 'playing' && !background.paused)
                background.pause();
            const sound = engine.sound;
            if (sound && sound.serial !== this.playing) {
                const serial = sound.serial;
                this.playing = serial;
                this.picture.src = this.urlOf(sound.file);
                const started = this.picture.play();
                if (started && started.catch)
                    started.catch(() => onPictureEnded(serial));
            }
            if (engine.background === 'playing') {
                if (!this.backgroundLoaded) {
                    this.backgroundLoaded = true;
                    background.src = this.urlOf(engine.show.bgsFile);
                }
                if (background.paused) {
                    const resumed = background.play();
                    if (resumed && resumed.catch)
                        resumed.catch(() => {});
                }
            }
        }

        silence() {
            if (!this.picture.paused)
                this.picture.pause();
            if (!this.background.paused)
                this.background.pause();
        }

        // A new run of the show starts every sound from its beginning.
        reset() {
            this.silence();
            this.playing = 0;
            this.backgroundLoaded = false;
            for (const element of [this.picture, this.background]) {
                element.removeAttribute('src');
                element.load();
            }
        }
    }

    // Where a picture goes in the picture area, as the player places it: at
    // its own size and centred when it is smaller both ways, else shrunk to
    // the area keeping its aspect; never enlarged. Integer steps as the
    // player's (truncating), so both draw the same pixels.
    function fitRect(areaWidth, areaHeight, margin, pictureWidth, pictureHeight) {
        let x = 0;
        let y = 0;
        let width = 0;
        let height = 0;
        if (pictureWidth < areaWidth && pictureHeight < areaHeight) {
            x = Math.trunc((areaWidth - pictureWidth) / 2);
            y = Math.trunc((areaHeight - pictureHeight) / 2);
            width = pictureWidth;
            height = pictureHeight;
        } else if (areaWidth <= 0 || areaHeight <= 0) {
            return {left: margin, top: margin, right: margin, bottom: margin};
        } else {
            const rw = pictureWidth / areaWidth;
            const rh = pictureHeight / areaHeight;
            if (rw > rh) {
                width = areaWidth;
                height = Math.trunc(pictureHeight / rw);
                y = Math.trunc((areaHeight - height) / 2);
            } else {
                height = areaHeight;
                width = Math.trunc(pictureWidth / rh);
                x = Math.trunc((areaWidth - width) / 2);
            }
        }
        return {left: margin + x, top: margin + y, right: margin + x + width, bottom: margin + y + height};
    }

    // The info panel's text colour on its background, by the player's rule.
    function infoTextIsBlack(c) {
        const brightness = Math.trunc((((c[0] * 230) >> 8) + ((c[1] * 450) >> 8) + ((c[2] * 85) >> 8)) / 3);
        return brightness >= 128;
    }

    // Keys of the desktop player's show window.
    const KEY_ACTIONS = {
        ArrowRight: 'next',
        PageUp: 'next',
        Enter: 'next',
        ArrowLeft: 'previous',
        PageDown: 'previous',
        Home: 'first',
        End: 'last',
        ' ': 'stop',
        i: 'toggleInfo',
        I: 'toggleInfo',
        Escape: 'exit',
    };
    const TICK_MS = 50;
    const SWIPE_PX = 50;

    // Media paths in the data are relative to the folder; each part is
    // URL-encoded so no name can turn into another URL.
    function mediaUrl(path) {
        return path.split('/').map(encodeURIComponent).join('/');
    }

    // Info texts are plain text with CR LF (or LF) as line breaks: each line
    // becomes a text node, so markup in them is shown, never run.
    function fillLines(element, text) {
        element.replaceChildren();
        String(text || '').split(/\r?\n/).forEach((line, i) => {
            if (i > 0)
                element.appendChild(element.ownerDocument.createElement('br'));
            element.appendChild(element.ownerDocument.createTextNode(line));
        });
    }

    // The transform that shows `w` (fractions of the area) over the whole area.
    function windowTransform(w) {
        return `scale(${1 / w.size}) translate(${-w.left * 100}%, ${-w.top * 100}%)`;
    }

    function rgb(c) {
        return `rgb(${c[0] | 0}, ${c[1] | 0}, ${c[2] | 0})`;
    }

    class ShowPage {
        constructor(doc, show) {
            this.doc = doc;
            this.show = show;
            this.engine = new ShowEngine(show, {now: () => performance.now()});
            this.$ = (id) => doc.getElementById(id);
            this.shownCount = 0;
            this.videoIndex = 0;
            this.touchX = null;
        }

        mount() {
            const s = this.show;
            const body = this.doc.body;
            this.doc.title = s.title || 'Show';
            this.$('start-title').textContent = s.title || '';
            this.$('end-title').textContent = s.title || '';
            this.$('copyright').textContent = s.copyright || '';
            body.style.backgroundColor = rgb(s.design.background);
            this.dressFrame();
            // The player's info window: INFOWIDTH x INFOHEIGHT, 5 pixels inside
            // the show window's corner, in the design colour.
            const info = this.$('info');
            info.style.width = `${s.infoWidth}px`;
            info.style.height = `${s.infoHeight}px`;
            info.style.backgroundColor = rgb(s.design.colour);
            info.style.color = infoTextIsBlack(s.design.colour) ? '#000' : '#fff';
            this.$('picture').addEventListener('load', () => this.placePicture());
            this.layout();
            window.addEventListener('resize', () => this.layout());

            this.$('play').addEventListener('click', () => this.act('start'));
            this.$('again').addEventListener('click', () => this.restart());
            for (const button of this.doc.querySelectorAll('[data-action]')) {
                const action = button.dataset.action;
                button.addEventListener('click', () => {
                    if (action === 'fullscreen')
                        this.toggleFullscreen();
                    else
                        this.act(action);
                });
            }
            this.$('volume').addEventListener('input', () => this.applyVolume());
            this.$('mute').addEventListener('click', () => {
                this.muted = !this.muted;
                this.applyVolume();
            });
            this.doc.addEventListener('keydown', (e) => this.onKey(e));
            const area = this.$('area');
            area.addEventListener('touchstart', (e) => {
                this.touchX = e.changedTouches[0].clientX;
            }, {passive: true});
            area.addEventListener('touchend', (e) => this.onSwipe(e.changedTouches[0].clientX));

            this.sounds = new SoundDesk(this.$('picture-sound'), this.$('background-sound'), mediaUrl);
            this.sounds.listen((serial) => this.act('soundEnded', serial), () => this.act('backgroundEnded'),
                              () => this.act('backgroundFailed'));
            const video = this.$('video');
            video.addEventListener('ended', () => this.act('videoEnded'));
            video.addEventListener('error', () => this.act('videoEnded'));
            this.muted = false;
            this.applyVolume();
            setInterval(() => {
                this.engine.tick();
                this.render();
            }, TICK_MS);
            this.render();
            this.$('play').focus();
        }

        // The player's design: frame pieces and button pictures from its own
        // art, the picture area in the show's background colour.
        dressFrame() {
            const s = this.show;
            const skin = s.skin || {frame: [], buttons: {}, speaker: []};
            const frame = this.$('frame');
            frame.classList.add(skin.frame.length ? 'framed' : 'simple');
            frame.style.setProperty('--text', rgb(s.design.text));
            if (!skin.frame.length)
                frame.style.backgroundColor = rgb(s.design.background);
            for (const piece of frame.querySelectorAll('.piece')) {
                const art = skin.frame[Number(piece.dataset.piece)];
                if (art)
                    piece.style.backgroundImage = `url("${mediaUrl(art)}")`;
            }
            this.$('area').style.backgroundColor = rgb(s.design.background);
            // The layers cover each other as the player's area images do.
            for (const id of ['layer-in', 'layer-out'])
                this.$(id).style.backgroundColor = rgb(s.design.background);
            for (const button of this.doc.querySelectorAll('.buttons button')) {
                const art = skin.buttons[button.dataset.action] || [];
                button.querySelectorAll('img').forEach((img, i) => {
                    if (art[i])
                        img.src = mediaUrl(art[i]);
                });
            }
        }

        // The player's window rule: full screen fills the screen (here the
        // browser's window) at SIZERATIO percent, at least 320 x 240; a window
        // show keeps its own size, as large as the screen at most.
        layout() {
            const s = this.show;
            const vw = window.innerWidth;
            const vh = window.innerHeight;
            let w = Math.min(s.width | 0, vw);
            let h = Math.min(s.height | 0, vh);
            if (s.fullScreen) {
                // Negative ratios count as huge ones, as the player's unsigned comparison does.
                const ratio = s.sizeRatio | 0;
                const percent = ratio < 0 ? 100 : Math.min(100, Math.max(10, ratio));
                w = percent === 100 ? vw : Math.max(Math.trunc(percent * vw / 100), 320);
                h = percent === 100 ? vh : Math.max(Math.trunc(percent * vh / 100), 240);
            } else {
                w = Math.max(w, 320);
                h = Math.max(h, 240);
            }
            const stage = this.$('stage');
            stage.style.width = `${w}px`;
            stage.style.height = `${h}px`;
            this.placePicture();
        }

        // The picture at the player's place in the area (never enlarged), and
        // the copyright in its lower right corner, as the player draws them.
        placePicture() {
            const picture = this.$('picture');
            const copyright = this.$('copyright');
            const e = this.engine;
            const entry = e.showingEnd ? null : e.entry;
            const width = (entry && entry.width) || picture.naturalWidth;
            const height = (entry && entry.height) || picture.naturalHeight;
            if (picture.hidden || !picture.complete || !width || !height) {
                copyright.hidden = true;
                return;
            }
            const area = this.$('area');
            const r = fitRect(area.clientWidth, area.clientHeight, 0, width, height);
            Object.assign(picture.style, {
                left: `${r.left}px`, top: `${r.top}px`,
                width: `${r.right - r.left}px`, height: `${r.bottom - r.top}px`,
            });
            this.placeCopyright(r);
        }

        placeCopyright(r) {
            const copyright = this.$('copyright');
            const text = this.show.copyright || '';
            copyright.hidden = !text;
            if (!text)
                return;
            // The player writes it in the bar's last font: the small one
            // beside a file name, else the bold title font.
            copyright.classList.toggle('bold', !this.$('file-name').textContent);
            // Cut from its end until it fits the picture's width less 16.
            const characters = Array.from(text);
            copyright.textContent = text;
            while (characters.length && copyright.offsetWidth > r.right - r.left - 16) {
                characters.pop();
                copyright.textContent = characters.join('');
            }
            copyright.hidden = characters.length === 0;
            // The white copy lies one pixel right of and below the black one.
            copyright.style.left = `${r.right - copyright.offsetWidth - 11 + 1}px`;
            copyright.style.top = `${r.bottom - 13 + 1}px`;
        }

        act(action, arg) {
            this.engine[action](arg);
            this.render();
        }

        onKey(e) {
            if (e.altKey || e.ctrlKey || e.metaKey)
                return;
            const action = KEY_ACTIONS[e.key];
            if (!action || this.engine.phase !== 'playing')
                return;
            e.preventDefault();
            this.act(action);
        }

        onSwipe(x) {
            if (this.touchX === null)
                return;
            const dx = x - this.touchX;
            this.touchX = null;
            if (Math.abs(dx) >= SWIPE_PX)
                this.act(dx < 0 ? 'next' : 'previous');
        }

        toggleFullscreen() {
            if (this.doc.fullscreenElement)
                this.doc.exitFullscreen();
            else if (this.doc.documentElement.requestFullscreen)
                this.doc.documentElement.requestFullscreen().catch(() => {});
        }

        applyVolume() {
            const volume = this.muted ? 0 : this.$('volume').value / 100;
            for (const id of ['picture-sound', 'background-sound', 'video'])
                this.$(id).volume = volume;
            const mute = this.$('mute');
            mute.setAttribute('aria-pressed', this.muted ? 'true' : 'false');
            const speaker = (this.show.skin || {}).speaker || [];
            const art = speaker[this.muted ? 1 : 0];
            if (art)
                mute.querySelector('img').src = mediaUrl(art);
        }

        restart() {
            this.engine = new ShowEngine(this.show, this.engine.clock);
            this.shownCount = 0;
            this.sounds.reset();
            this.act('start');
        }

        render() {
            const e = this.engine;
            this.$('start').hidden = e.phase !== 'start';
            this.$('stage').hidden = e.phase !== 'playing';
            this.$('end').hidden = e.phase !== 'ended';
            if (e.phase === 'ended') {
                this.stopMedia();
                if (!this.endFocused) {
                    this.endFocused = true;
                    this.$('again').focus();
                }
            } else {
                this.endFocused = false;
            }
            const t = e.transition;
            const begins = !!t && t.serial !== this.transitionSerial;
            if (e.shown.length !== this.shownCount) {
                this.shownCount = e.shown.length;
                if (begins)
                    this.keepOutgoing();
                this.showPicture();
            }
            if (begins) {
                this.transitionSerial = t.serial;
                this.runTransition(t);
            } else if (!t && this.transitionRunning) {
                this.endTransition();
            }
            this.renderMotion();
            if (e.video === 'none' && this.videoIndex)
                this.closeVideo();
            this.renderSound();
            this.renderInfo();
            const state = e.snapshot();
            this.doc.body.dataset.phase = state.phase;
            this.doc.body.dataset.index = String(state.index);
        }

        showPicture() {
            const e = this.engine;
            const picture = this.$('picture');
            const path = e.showingEnd ? this.show.endPicture : (e.entry && e.entry.picture);
            this.closeVideo();
            if (e.entry && e.entry.video && !e.showingEnd) {
                picture.hidden = true;
                const video = this.$('video');
                video.hidden = false;
                video.src = mediaUrl(e.entry.video);
                this.videoIndex = e.index;
                video.play().catch(() => this.act('videoEnded'));
            } else {
                picture.hidden = !path;
                if (path)
                    picture.src = mediaUrl(path);
            }
            const name = e.showingEnd ? '' : (e.entry && e.entry.name) || '';
            this.$('file-name').textContent = this.show.showPath ? name : '';
            this.placePicture();
            this.preloadNext();
        }

        // The next picture in the direction of travel is fetched while this
        // one is on screen.
        preloadNext() {
            const e = this.engine;
            let i = e.index;
            if (e.forward)
                i = i < e.count ? i + 1 : (e.wrap ? 1 : 0);
            else
                i = i > 1 ? i - 1 : (e.wrap ? e.count : 0);
            const next = this.show.entries[i - 1];
            if (next && next.picture) {
                this.preloaded = new Image();
                this.preloaded.src = mediaUrl(next.picture);
            }
        }

        closeVideo() {
            if (!this.videoIndex)
                return;
            const video = this.$('video');
            video.pause();
            video.removeAttribute('src');
            video.load();
            video.hidden = true;
            this.videoIndex = 0;
        }

        // The picture going out, where and as it stands now, in the layer below.
        keepOutgoing() {
            const picture = this.$('picture');
            const out = this.$('picture-out');
            out.hidden = picture.hidden || !picture.getAttribute('src');
            if (!out.hidden)
                out.src = picture.src;
            for (const side of ['left', 'top', 'width', 'height'])
                out.style[side] = picture.style[side];
            const moving = this.$('layer-out').firstElementChild;
            moving.style.transform = getComputedStyle(this.$('moving')).transform;
        }

        // The kind's "from" state laid out, then "to" with the time: the
        // browser runs the rest. A late start is made up by a negative delay.
        runTransition(t) {
            const layers = {in: this.$('layer-in'), out: this.$('layer-out')};
            const elapsed = this.engine.transitionProgress() * t.ms;
            const half = t.kind === 'fade';
            const duration = half ? t.ms / 2 : t.ms;
            layers.out.hidden = false;
            for (const [role, layer] of Object.entries(layers)) {
                layer.className = `layer ${role} ${t.kind} from`;
                layer.style.transitionDuration = '0ms';
                layer.style.transitionDelay = '0ms';
            }
            void layers.in.offsetWidth; // the "from" state is drawn before the change
            layers.in.style.transitionDuration = `${duration}ms`;
            layers.in.style.transitionDelay = `${(half ? duration : 0) - elapsed}ms`;
            layers.out.style.transitionDuration = `${duration}ms`;
            layers.out.style.transitionDelay = `${-elapsed}ms`;
            for (const layer of Object.values(layers)) {
                layer.classList.add('running');
                layer.classList.replace('from', 'to');
            }
            this.transitionRunning = true;
        }

        endTransition() {
            this.transitionRunning = false;
            for (const id of ['layer-in', 'layer-out']) {
                const layer = this.$(id);
                layer.className = 'layer';
                layer.style.transitionDuration = '';
                layer.style.transitionDelay = '';
            }
            this.$('layer-out').hidden = true;
        }

        // Pan-and-zoom as a transform of the area's layer: still at its start
        // while the picture comes in, then one CSS transition over the time
        // the engine moves it.
        renderMotion() {
            const e = this.engine;
            if (!e.motion)
                return;
            const moving = this.$('moving');
            const position = e.showingEnd ? e.count + 1 : e.index;
            const key = `${this.shownCount}:${e.transition ? 'in' : 'moving'}`;
            if (key === this.motionKey)
                return;
            this.motionKey = key;
            const progress = e.motionProgress();
            moving.style.transition = 'none';
            moving.style.transform = windowTransform(motionAt(e.motion, position, progress));
            if (e.transition || progress >= 1)
                return;
            void moving.offsetWidth;
            moving.style.transition = `transform ${e.motionMs * (1 - progress)}ms linear`;
            moving.style.transform = windowTransform(motionAt(e.motion, position, 1));
        }

        renderSound() {
            this.sounds.render(this.engine, (serial) => this.act('soundEnded', serial));
        }

        renderInfo() {
            const e = this.engine;
            const info = this.$('info');
            info.hidden = !e.infoOpen;
            this.$('info-button').setAttribute('aria-pressed', e.infoOpen ? 'true' : 'false');
            if (!e.infoOpen)
                return;
            const entry = e.showingEnd ? null : e.entry;
            const key = entry ? e.index : 0;
            if (this.infoIndex === key)
                return;
            this.infoIndex = key;
            this.$('info-name').textContent = entry ? entry.name : '';
            // As in the player: a picture without an info text shows its name.
            fillLines(this.$('info-text'), entry ? (entry.info || entry.name) : '');
        }

        stopMedia() {
            this.closeVideo();
            this.sounds.silence();
        }
    }

    root.ShowPage = ShowPage;
    // The page's state for anyone who looks from outside (the browser test).
    root.glimmShowState = () => (root.glimmShowPage ? root.glimmShowPage.engine.snapshot() : null);
    if (typeof document !== 'undefined' && root.glimmShowData) {
        document.addEventListener('DOMContentLoaded', () => {
            root.glimmShowPage = new ShowPage(document, root.glimmShowData);
            root.glimmShowPage.mount();
        });
    }

    root.ShowEngine = ShowEngine;
    if (typeof module !== 'undefined' && module.exports)
        module.exports = {ShowEngine, SoundDesk, fitRect, infoTextIsBlack, transitionInto, motionAt};
})(typeof window !== 'undefined' ? window : globalThis);
