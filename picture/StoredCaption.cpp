/*
 * Picks where a caption is read from by the kind of path. A plain picture is read from its file; a
 * protected one is restored in memory first, so no plain copy reaches the disk.
 */
#include "picture/StoredCaption.h"

#include "picture/core/BuiltInPicturePath.h"
#include "picture/core/CScrambler.h"
#include "platform/metadata/PictureCaption.h"

namespace picture {

std::string StoredCaption(const std::string& path, const std::string& password,
                          const std::string& scrambleText) {
    if (path.empty() || IsBuiltInPicturePath(path))
        return {};
    if (!IsProtectedExtension(UpperExtension(path)))
        return platform::ReadPictureCaption(path);
    CScrambler scrambler(scrambleText);
    if (!scrambler.ReadProtected(path, password))
        return {};
    return platform::ReadPictureCaption(scrambler.data(), scrambler.dataLength());
}

} // namespace picture
