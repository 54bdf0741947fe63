#include "kit/core/StringTable.h"

#include <map>

namespace kit {
namespace {

// Texts both programs share under the same number.
const std::map<int, const char*> kShared = {
    {129, "Load the show configuration file (show.ini) with Montarra and resave it."},
    {200, "The file format of this file is from a previous version.\nWould you like to import "
          "the data for this version ? \n"},
    {201, "Maximum file length reached (%d entries) "},
    {202, "Error!\n\nthe following file:\"%s\" cannot be opened!"},
    {217, "Damaged project file. \nThe show cannot be started."},
    {218,
     "To open password protected image files  \nthe Dll \"libGlimm.so\" must be located in the "
     "same folder \nas Glimmora. \n\nError: Die Dll \"libGlimm.so\" is not available!\n"},
};

const std::map<int, const char*> kGlimmora = {
    {204, "Starts the last show.\nPlease open first: Picture, Folder or Show."},
    {219, "Error: Damaged show list !"},
};

const std::map<int, const char*> kMontarra = {
    {101, "Editing the show is only possible when you use an image list as the image source.\n\n"
          "Would you like to apply the existing show configuration settings into an image "
          "list?\n"},
    {102, "The file must be located in the same folder (or subfolder) like the showlist !"},
    {134, "Invalid project path"},
    {184, "Select project folder"},
    {185, "Create or select the folder that holds your project:"},
    {187, "Error:\n\nYou are not allowed to use a root directory as the project folder!"},
    // The start text's second line, under the program's title: with browser
    // mode off and on. With no show open a folder's pictures show either way.
    {190, "Choose a folder on the left to see its pictures, or open or make a show."},
    {191, "Choose a folder on the left to see its pictures, or open a show."},
    {203, "Please select a folder from the window on the left first"},
    {204, "Would you like to start the Show now?"},
    {205, " Thumbnail creation is running !   \n\n Click STOP first !"},
    {206, "Save settings ?"},
    {207, "IMPORTANT!\n\nA file with the name \"Autorun.inf\" already exists in the specified "
          "folder!\nOverwrite existing "},
    {208, "The Show has not been saved!\n\nWould you like to save the settings now?"},
    {209, "Please specify an image folder or an image list!"},
    {210, "The folder or file specified is invalid!"},
    {223, "%d files scrambled"},
    {224, "%d files descrambled"},
    {225, "Error: Damaged show list !"},
    {226, "The list \"%s\"  already exists !\nOverwrite existing?\n"},
    // Why a folder unscramble run stopped; "%s" is the protected file.
    {230, "ERROR:\n\nThe file cannot be opened for write:\n%s"},
    {231, "ERROR:\n\nThe file cannot be opened:\n%s"},
    {232, "ERROR:\n\nNo more memory is available."},
    {233, "ERROR:\n\nThe password is invalid."},
    // Opening and saving show files; the class library's own texts had no numbers here.
    {234, "The show file cannot be read:\n%s"},
    {235, "The show file cannot be written:\n%s\n\n%s"},
    // A protected picture of format 2 that fails its check; format 1 cannot tell.
    {236, "ERROR:\n\nThe protected picture is damaged:\n%s"},
    {61699, "Save changes to %1?"},
    // A number field left with something that is not a number.
    {61712, "Please enter an integer."},
    // A number field left with a value outside its bounds.
    {61714, "Please enter an integer between %d and %d."},
};

} // namespace

std::string StringTable::Text(int id) const {
    const auto& own = program_ == Program::Glimmora ? kGlimmora : kMontarra;
    if (auto it = own.find(id); it != own.end())
        return it->second;
    if (auto it = kShared.find(id); it != kShared.end())
        return it->second;
    return {};
}

} // namespace kit
