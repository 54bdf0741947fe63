#pragma once
// Holds a decoder's new streams back while the window thread sets a player's
// source.
//
// The media backend flushes the pipeline inside QMediaPlayer::setSource, just
// after starting it. If the decoder's thread is at that moment linking the
// file's first stream to the player's output, the two threads wait for each
// other for ever: the window thread holds the output's state lock and waits
// for the decoder's stream lock, the decoder's thread the other way round.
// While a SourceScope lives, a decoder that announces a new stream waits at
// the announcement (before the backend links anything) until the scope ends;
// the flush then finds no output to travel through and returns at once.

namespace platform {

class DecoderStreamGate {
public:
    /// Closes the gate for its lifetime; open it around setSource only.
    class SourceScope {
    public:
        SourceScope();
        ~SourceScope();
        SourceScope(const SourceScope&) = delete;
        SourceScope& operator=(const SourceScope&) = delete;
    };

    /// How many announcements have waited at the gate so far (for tests).
    static long long held();
};

} // namespace platform
