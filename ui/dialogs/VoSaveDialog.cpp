#include "ui/dialogs/VoSaveDialog.h"

#include <string>

#include "platform/CP_FileSaveAs_Dialog.h"

bool VoSaveDialog::Show(const VoString& initialPath) {
    CP_FileSaveAs_Dialog dialog;
    std::string filter;
    for (const FileType& t : types_) {
        filter += t.first;
        filter += '\0';
        filter += t.second;
        filter += '\0';
    }
    dialog.SetFilter(filter);
    if (!dialog.Run(nullptr, initialPath.c_str(), 0)) return false;
    chosen_ = dialog.GetResult();
    return true;
}
