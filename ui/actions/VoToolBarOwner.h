// What the tool-bar actions ask of a tool: close its tool bar (sending its close pair) and keep its
// record of whether the tool bar is shown. Tools implement it.
#pragma once

class VoToolBarOwner {
public:
    virtual ~VoToolBarOwner() = default;
    virtual void HideToolBar() = 0;
    virtual void SetToolBarShown(bool shown) = 0;
};
