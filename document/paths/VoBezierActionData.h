// The payload through which a panel or a curve tool edits an effect's own curve list in place. It takes
// no reference: the list belongs to the effect, which outlives the exchange.
#pragma once

#include "core/actions/VoActionData.h"
#include "document/paths/VoBezierCurveList.h"

class VoBezierActionData : public VoActionData {
public:
    explicit VoBezierActionData(VoBezierCurveList* list = nullptr, bool update = true)
        : VoActionData(update), list_(list) {}
    virtual void SetList(VoBezierCurveList* list) { list_ = list; }
    virtual VoBezierCurveList* GetList() const { return list_; }
    // The curve tools' names for the same field.
    virtual void SetCurves(VoBezierCurveList* list) { SetList(list); }
    virtual VoBezierCurveList* GetCurves() const { return GetList(); }

private:
    VoBezierCurveList* list_;
};
