// Helper of run-thumbnails.sh:
//   picture_thumbnails make-photos FOLDER COUNT   writes COUNT photos of 12 to 24 megapixels
//   picture_thumbnails thumbnails FOLDER OUT      an 88 x 88 thumbnail of every photo, as
//                                                 the authoring program's thumbnail view
//                                                 makes them, written as JPEG into OUT

#include "SyntheticPhoto.h"

#include "picture/CPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <cstring>

namespace {

int MakePhotos(const QString& folder, int count) {
    QDir().mkpath(folder);
    // 12 to 24 megapixels in 3:2, landscape and portrait.
    const QSize sizes[] = {{4272, 2848}, {4896, 3264}, {5472, 3648}, {6000, 4000}};
    for (int i = 0; i < count; ++i) {
        QSize size = sizes[i % 4];
        if (i % 5 == 4)
            size.transpose();
        const QString path = QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i, 3, 10, QChar('0'));
        if (!bench::WriteSyntheticJpeg(path, size.width(), size.height(),
                                       static_cast<unsigned>(i))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

int Thumbnails(const QString& folder, const QString& out) {
    QDir().mkpath(out);
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    int made = 0;
    for (const QString& name : names) {
        picture::CPicture picture(picture::CPicture::kThumbnailHint);
        if (!picture.Load(QDir(folder).filePath(name).toStdString()))
            continue;
        // The thumbnail rule: scale 88 / h for portrait pictures, else 88 / w,
        // never enlarged.
        const double w = picture.width();
        const double h = picture.height();
        double scale = h / w > 1 ? 88.0 / h : 88.0 / w;
        if (scale > 1)
            scale = 1;
        QImage bitmap;
        if (!picture.RenderToBitmap(nullptr, bitmap, static_cast<int>(w * scale),
                                    static_cast<int>(h * scale), nullptr))
            continue;
        QImageWriter writer(QDir(out).filePath(name), "jpeg");
        if (writer.write(bitmap))
            ++made;
    }
    std::printf("%d thumbnails\n", made);
    return made == names.size() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "make-photos") == 0)
        return MakePhotos(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "thumbnails") == 0)
        return Thumbnails(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::fprintf(stderr,
                 "usage: picture_thumbnails make-photos FOLDER COUNT | thumbnails FOLDER OUT\n");
    return 2;
}
