// web_bench_photos FOLDER COUNT: writes COUNT camera-like photos of 24
// megapixels (6000 x 4000, baseline JPEG) as photo-NNNN.jpg.

#include "../picture/SyntheticPhoto.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_bench_photos FOLDER COUNT\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Text that is not a number gives 0, so the loop writes nothing and the program still reports
    // success.
    const int count = std::atoi(argv[2]);
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString path =
            QStringLiteral("%1/photo-%2.jpg").arg(folder).arg(i, 4, 10, QChar('0'));
        // The seed is the index plus one, so photo-0000.jpg gets 1, photo-0001.jpg gets 2 and no
        // two photos share one.
        if (!bench::WriteSyntheticJpeg(path, 6000, 4000, static_cast<unsigned>(i) + 1)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
