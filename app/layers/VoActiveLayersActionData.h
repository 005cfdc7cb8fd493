// The answer to a data request for ('LAYA', 1): the palette's selected rows, in the order they were
// selected, as a snapshot that later selections leave alone.
#pragma once

#include <vector>

#include "app/layers/VoLayerViewItem.h"
#include "core/actions/VoActionData.h"
#include "platform/VoSmartPtr.h"

class VoActiveLayersActionData : public VoActionData {
public:
    VoActiveLayersActionData() = default;
    explicit VoActiveLayersActionData(const VoLayerViewItemList& rows) : rows_(rows) {}

    // A copy of the list; given the payload's own list it changes nothing.
    virtual void SetRows(const VoLayerViewItemList& rows) {
        if (&rows != &rows_) rows_ = rows;
    }
    virtual VoLayerViewItemList GetRows() const { return rows_; }

private:
    VoLayerViewItemList rows_;
};
