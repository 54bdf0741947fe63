#pragma once
// Loaded play-list entries that the window can draw, and the loader that
// decodes them at the size they will be shown.

#include "player/core/EngineServices.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QObject;

namespace player {

class FirstPictureFetch;

class DrawableSlot : public ShowSlot {
public:
    /// The picture's full pixel size, which placing it uses.
    virtual QSize PixelSize() const = 0;
    /// Draws the whole picture stretched into `rect`.
    virtual bool Render(QPainter& painter, const QRect& rect) const = 0;
};

/// Loads entries as the show shows them: pictures decoded no larger than the
/// size hint (the picture area), protected pictures with the show password,
/// videos only named. Entries are drawn fitted with smooth scaling.
class PictureSlotLoader final : public SlotLoader {
public:
    /// Reads the shared scramble key setting once, for the whole show. The
    /// first load takes its picture from `firstPicture` when that read it.
    explicit PictureSlotLoader(QSize sizeHint = {}, FirstPictureFetch* firstPicture = nullptr);
    /// Cancels what it asked the picture worker for.
    ~PictureSlotLoader() override;
    void SetSizeHint(QSize sizeHint) { sizeHint_ = sizeHint; }
    std::unique_ptr<ShowSlot> Load(int index, const std::string& path,
                                   const std::string& password) override;
    /// Decodes on the picture worker; the slot is delivered on this thread.
    void Ask(std::uint64_t ticket, int index, const std::string& path, const std::string& password,
             bool onScreen) override;
    void Cancel(std::uint64_t ticket) override;
    bool AtHand(const std::string& path) const override;
    std::string WhyRefused(const std::string& path) const override;

private:
    void Remember(const std::string& path, const ShowSlot& slot, const std::string& error);

    QSize sizeHint_;
    std::string scrambleText_;
    FirstPictureFetch* firstPicture_ = nullptr;
    std::string refusedPath_;
    std::string refusal_;
    /// Receives the worker's answers on the show's thread.
    std::unique_ptr<QObject> context_;
    /// The engine's tickets and the worker's.
    std::map<std::uint64_t, std::uint64_t> asked_;
};

/// Where a picture of `picture` pixels goes in an area of `area` pixels: at
/// its own size and centred when smaller in both directions, else shrunk
/// keeping its aspect; offset by `margin`.
QRect FitPicture(QSize area, int margin, QSize picture);

} // namespace player
