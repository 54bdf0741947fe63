#pragma once
// Draws the frames of a show's video: a picture or a video's picture fitted
// into the frame on the show's background colour by the show window's own
// rule, the copyright text as the player draws it, and the info text as a
// band across the lower third when captions are wanted.

#include <QColor>
#include <QFont>
#include <QImage>

#include <string>

namespace picture {
class CPicture;
}

namespace publish {

class FrameComposer {
public:
    FrameComposer(QSize size, QColor background, std::string copyright, bool captions);

    /// A picture (decoded no larger than the frame); its copyright text goes
    /// where the player puts it.
    QImage Picture(picture::CPicture& picture, const std::string& caption) const;
    /// A video's picture; the player draws no copyright text over videos.
    QImage VideoPicture(const QImage& video, const std::string& caption) const;
    /// The background alone, for an entry that shows nothing.
    QImage Empty(const std::string& caption) const;

    QSize Size() const { return size_; }

private:
    QImage Blank() const;
    void DrawCaption(QImage& frame, const std::string& caption) const;

    QSize size_;
    QColor background_;
    std::string copyright_;
    bool captions_;
    QFont copyrightFont_;
};

} // namespace publish
