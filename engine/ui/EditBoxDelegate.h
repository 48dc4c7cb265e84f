#pragma once
// What an edit box reports to its delegate (every hook defaults to nothing).

#include <string>

namespace engine::ui {

class EditBox;

class EditBoxDelegate {
public:
    // How editing ended: RETURN for the keyboard's return key, UNKNOWN when
    // the keyboard was closed otherwise (a touch elsewhere, closeKeyboard).
    enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };

    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) { (void)editBox; }
    // Typed text changed the text (never for setText); text is the new text.
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {
        (void)editBox;
        (void)text;
    }
    virtual void editBoxEditingDidEnd(EditBox* editBox) { (void)editBox; }
    virtual void editBoxEditingDidEndWithAction(EditBox* editBox, EditBoxEndAction action) {
        (void)editBox;
        (void)action;
    }
    // The return key, after the end of editing.
    virtual void editBoxReturn(EditBox* editBox) { (void)editBox; }
};

}  // namespace engine::ui
