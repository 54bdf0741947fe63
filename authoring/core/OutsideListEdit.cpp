#include "authoring/core/OutsideListEdit.h"

#include "authoring/core/EditShowSession.h"

namespace authoring {

std::string OutsideListEditQuestion(const std::string& listPath) {
    return "The list was changed outside Montarra. Accept the changes?\n\n" + listPath;
}

OutsideListEdit OfferToAcceptOutsideEdit(const std::string& listPath, const std::string& showFolder,
                                         const std::string& showPassword, kit::Messages& messages,
                                         std::string* error) {
    if (listPath.empty())
        return OutsideListEdit::None;
    // The editing sheet's own session: it reads the list as the player does
    // and, unedited, has to write only when the check line does not fit.
    EditShowSession session;
    session.Load(listPath, showFolder, showPassword);
    if (!session.NeedsSave())
        return OutsideListEdit::None;
    if (!messages.AskYesNo(OutsideListEditQuestion(session.listPath()), kit::MessageIcon::Question))
        return OutsideListEdit::Declined;
    return session.Save(messages, error) ? OutsideListEdit::Accepted : OutsideListEdit::Failed;
}

} // namespace authoring
