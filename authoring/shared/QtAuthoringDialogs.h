/*
 * Implements the chooser interface with dialogs that block until the user answers. Cancel comes
 * back as an empty string from the file choosers and as an empty optional from the others.
 */
#pragma once
// The real choosers of the authoring program.

#include "authoring/shared/AuthoringServices.h"

namespace authoring {

class QtAuthoringDialogs final : public AuthoringDialogs {
public:
    explicit QtAuthoringDialogs(kit::Messages& messages) : messages_(messages) {}

    std::string ChooseOpenFile(QWidget* parent, const std::string& filter,
                               const std::string& startFolder) override;
    std::string ChooseSaveFile(QWidget* parent, const std::string& filter,
                               const std::string& proposedPath,
                               const std::string& defaultExtension) override;
    std::string ChooseSaveFileToReplace(QWidget* parent, const std::string& filter,
                                        const std::string& proposedPath,
                                        const std::string& defaultExtension) override;
    std::optional<std::string> ChooseFolder(QWidget* parent, const std::string& initialFolder,
                                            const std::string& caption,
                                            const std::string& labelText) override;
    std::optional<std::uint32_t> ChooseColor(QWidget* parent, std::uint32_t initial) override;
    std::optional<std::string> AskPassword(QWidget* parent) override;
    // This override must stay as long as AskPassword calls EditPassword: the base version calls
    // AskPassword, so without it the two would call each other endlessly.
    std::optional<std::string> EditPassword(QWidget* parent, const std::string& current) override;

private:
    // Only the folder dialog uses it. Held by reference, so the object passed in must outlive this
    // one.
    kit::Messages& messages_;
};

} // namespace authoring
