// The one-field mix-in through which other code marks an object (a layer, a panel's owner) changed.
#pragma once

class VoDirty {
public:
    virtual ~VoDirty() = default;
    virtual void SetDirty(bool dirty, bool wholeBounds) = 0;

protected:
    bool dirty_ = false;
};
