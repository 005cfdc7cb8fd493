// Written by scripts/make_messages.py from scripts/messages.py, not by hand [c8decd7e]
// The messages of the effect layers: their panels' controls, the shapes the tools edit for them, and
// what they ask of the texture browser (app/browser), which is named here because the effects are the
// lowest folder that sends it. An effect's own panel ids stand in its link table, beside the member
// each one sets (core/actions/VoPanelLinkTable.h).
#pragma once

#include "core/actions/VoActionData.h"
#include "core/actions/VoMessage.h"
#include "core/actions/VoSpecActionData.h"
#include "document/layers/VoLayerActionData.h"

// The controls of most effect panels; each effect's link table gives the ids.
namespace panel_msg {
inline constexpr VoID kType = FourCC("DOUB");
// The texture browser's window title while an effect's panel opened it; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kBrowserTitle{kType, 7777};
// The file chosen in the texture browser an effect's panel opened; spec payload.
inline constexpr VoTypedMessage<VoSpecActionData> kTextureChosen{kType, 4001};
// The item the texture browser opens on next time, which it reports when it closes; string payload.
inline constexpr VoTypedMessage<VoStringActionData> kBrowserLastItem{kType, 6006};
// The layer whose picture the effect takes as its source (the panels' picture source button); layer payload.
inline constexpr VoTypedMessage<VoLayerActionData> kSourceLayer{kType, 9122};
// The four corners of a light's perspective, set by the perspective tool and answered to it; corners
// payload.
inline constexpr VoMessage kPerspective{kType, 2260};
}  // namespace panel_msg

// The strokes the tool bars' brushes (styles/ToolBars) send to an effect's panel type.
namespace stroke_msg {
// One segment of a live protect stroke, painted into the protect mask as it is dragged; stroke payload.
inline constexpr VoMessage kLiveProtect{panel_msg::kType, 1000};
// A finished stroke that paints the protection; point-list-with-brush payload.
inline constexpr VoMessage kProtect{panel_msg::kType, 83};
// A finished stroke that takes the protection away; point-list-with-brush payload.
inline constexpr VoMessage kUnprotect{panel_msg::kType, 84};
// A finished stroke of a bar's paint brush: into the atmosphere and glow effects' paint strokes, the
// lights' lighten-protect strokes (kept from the darkening); point-list-with-brush payload.
inline constexpr VoMessage kPaint{panel_msg::kType, 3113};
// A finished stroke of a bar's protect brush: into the atmosphere and glow effects' protect strokes; the
// lights' strokes that give the darkening back; point-list-with-brush payload.
inline constexpr VoMessage kPaintProtect{panel_msg::kType, 3114};
}  // namespace stroke_msg

// The paper textures of the haze and the mottled background beside their panels' buttons: the browser's
// answers, the name labels the effects write and the items the browser opens on next time.
namespace mottle_msg {
// The file chosen in the browser for paper texture 1, 2, 3 and the backdrop's; spec payload.
inline constexpr VoTypedMessage<VoSpecActionData> kPaper1Chosen{panel_msg::kType, 428};
inline constexpr VoTypedMessage<VoSpecActionData> kPaper2Chosen{panel_msg::kType, 429};
inline constexpr VoTypedMessage<VoSpecActionData> kPaper3Chosen{panel_msg::kType, 430};
inline constexpr VoTypedMessage<VoSpecActionData> kPaperBackChosen{panel_msg::kType, 446};
// The item the browser opens on next for paper texture 2, 3 and the backdrop's (1's is
// panel_msg::kBrowserLastItem); string payload.
inline constexpr VoTypedMessage<VoStringActionData> kPaper2LastItem{panel_msg::kType, 6007};
inline constexpr VoTypedMessage<VoStringActionData> kPaper3LastItem{panel_msg::kType, 6008};
inline constexpr VoTypedMessage<VoStringActionData> kPaperBackLastItem{panel_msg::kType, 6009};
// Told to the panel after a read: the effect has ellipses, or none; integer 0.
inline constexpr VoMessage kHasEllipses{panel_msg::kType, 459};
inline constexpr VoMessage kNoEllipses{panel_msg::kType, 458};
}  // namespace mottle_msg

// The light vectors the three-point vector tool edits on an effect's panel type (its tool bar's pairs).
namespace light_vector_msg {
// Linked beside the vector pairs, sent by nothing and acted on by no effect; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kInert{panel_msg::kType, 303};
// Add a vector at the point given, else at the picture's centre; optional point payload.
inline constexpr VoMessage kAdd{panel_msg::kType, 304};
// The vector list, answered to the tool; tri-segments payload.
inline constexpr VoMessage kList{panel_msg::kType, 305};
// Select the vector of this index; integer payload.
inline constexpr VoTypedMessage<VoInt32ActionData> kSelect{panel_msg::kType, 306};
// The layer holding the vectors, answered to the tool; layer payload.
inline constexpr VoMessage kLayer{panel_msg::kType, 307};
}  // namespace light_vector_msg

// The fade segments the vector tool edits on an effect's panel type (its tool bar's pairs).
namespace fade_msg {
// Linked beside the fade pairs, sent by nothing and acted on by no effect; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kInert{panel_msg::kType, 403};
// The segment list, answered to the tool; segments payload.
inline constexpr VoMessage kList{panel_msg::kType, 405};
// Select the segment of this index; integer payload.
inline constexpr VoTypedMessage<VoInt32ActionData> kSelect{panel_msg::kType, 406};
// The layer holding the segments, answered to the tool; layer payload.
inline constexpr VoMessage kLayer{panel_msg::kType, 407};
}  // namespace fade_msg

// Pairs the light caster links on its panel type beside its controls, which nothing sends and the effect
// neither applies nor answers; no payload. (It links the radial light caster's control pairs too, named
// in RadialLightCasterParameters.h.)
namespace light_caster_msg {
inline constexpr VoMessage kSpareDarken1{panel_msg::kType, 1113};
inline constexpr VoMessage kSpareDarken2{panel_msg::kType, 1114};
inline constexpr VoMessage kSpareDarken3{panel_msg::kType, 1115};
inline constexpr VoMessage kSpareDarken4{panel_msg::kType, 1116};
inline constexpr VoMessage kSpareStroke1{panel_msg::kType, 2113};
inline constexpr VoMessage kSpareStroke2{panel_msg::kType, 2114};
// Where the texture browser the light caster opened writes the texture's name: handled, changing
// nothing; any payload.
inline constexpr VoMessage kBrowserName{panel_msg::kType, 5005};
// The file chosen in the texture browser the light caster opened; spec payload.
inline constexpr VoTypedMessage<VoSpecActionData> kTextureChosen{panel_msg::kType, 5001};
}  // namespace light_caster_msg

// The panel types of the effects whose controls do not use panel_msg::kType.
namespace effect_panel_msg {
inline constexpr VoID kFlare = FourCC("FLAR");
inline constexpr VoID kFairyDust = FourCC("PixD");
inline constexpr VoID kRainbow = FourCC("Rbow");
inline constexpr VoID kAdjustment = FourCC("ADjs");
inline constexpr VoID kSelection = FourCC("SeLL");
inline constexpr VoID kPhoto = FourCC("PLay");
// A colour curve control of the fairy dust and rainbow panels.
inline constexpr VoID kCurve = FourCC("DEKL");
}  // namespace effect_panel_msg

// The curves the spline tools (styles/ToolBars: Mist, Rainbow, FairyDust) edit for the fairy dust and
// the rainbow.
namespace curve_msg {
// The curve list, answered to the tool; bezier payload.
inline constexpr VoMessage kList{effect_panel_msg::kCurve, 100};
// Linked beside the curve pairs, sent by nothing and acted on by no effect; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kInert{effect_panel_msg::kCurve, 109};
// The layer holding the curves, answered to the tool; layer payload.
inline constexpr VoMessage kLayer{effect_panel_msg::kCurve, 113};
// A curve was changed: render again; any payload.
inline constexpr VoMessage kChanged{effect_panel_msg::kCurve, 130};
// A curve was picked: its record becomes the panel's; integer payload.
inline constexpr VoTypedMessage<VoInt32ActionData> kPicked{effect_panel_msg::kCurve, 131};
// A curve was made: it takes the panel's record; integer payload.
inline constexpr VoTypedMessage<VoInt32ActionData> kMade{effect_panel_msg::kCurve, 132};
// A freehand curve was finished; any payload.
inline constexpr VoMessage kFreehandDone{effect_panel_msg::kCurve, 133};
}  // namespace curve_msg

// The rainbow's segments (its tool bar's pairs on its panel type) and what else it links there.
namespace rainbow_msg {
// Linked beside the segment pairs, sent by nothing and acted on by no effect; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kInert{effect_panel_msg::kRainbow, 403};
// The segment list, answered to the tool; segments payload.
inline constexpr VoMessage kSegments{effect_panel_msg::kRainbow, 405};
// Select the segment of this index; integer payload.
inline constexpr VoTypedMessage<VoInt32ActionData> kSelectSegment{effect_panel_msg::kRainbow, 406};
// The layer holding the segments, answered to the tool; layer payload.
inline constexpr VoMessage kSegmentLayer{effect_panel_msg::kRainbow, 407};
// The file chosen in the texture browser the rainbow opened; spec payload.
inline constexpr VoTypedMessage<VoSpecActionData> kTextureChosen{effect_panel_msg::kRainbow, 4001};
// The curve tools are on (true) or off; bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kCurveMode{effect_panel_msg::kRainbow, 3000};
// The segment tools are on (true: the curve tools off); bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kSegmentMode{effect_panel_msg::kRainbow, 3001};
}  // namespace rainbow_msg

// The flare's pairs on its panel type beside its panel's controls: the flare-type group nobody shows and
// what its ellipse tool asks.
namespace flare_msg {
// The flare-type group's query, answered with "FlareType"; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kFlareType{effect_panel_msg::kFlare, 120};
// The flare-type buttons: handled, changing nothing; any payload.
inline constexpr VoMessage kFlareType1{effect_panel_msg::kFlare, 121};
inline constexpr VoMessage kFlareType2{effect_panel_msg::kFlare, 122};
inline constexpr VoMessage kFlareType3{effect_panel_msg::kFlare, 123};
inline constexpr VoMessage kFlareType4{effect_panel_msg::kFlare, 124};
inline constexpr VoMessage kFlareType5{effect_panel_msg::kFlare, 125};
// The layer holding the flares, answered to the ellipse tool; layer payload.
inline constexpr VoMessage kLayer{effect_panel_msg::kFlare, 133};
// The ellipse tool's edit: make sure the selected flare has a record, answer the ellipse list; any
// payload.
inline constexpr VoMessage kEllipses{effect_panel_msg::kFlare, 134};
}  // namespace flare_msg

// What the inner glow takes and answers on its panel type beside its panel's controls (no link reaches
// them: a direct call does).
namespace inner_glow_msg {
// The glow's angle, mask softness and opacity (a percentage); float payloads.
inline constexpr VoTypedMessage<VoFloatActionData> kAngle{panel_msg::kType, 20};
inline constexpr VoTypedMessage<VoFloatActionData> kMaskSoftness{panel_msg::kType, 7001};
inline constexpr VoTypedMessage<VoFloatActionData> kOpacity{panel_msg::kType, 405};
// The glow colour, its alpha kept; colour payload.
inline constexpr VoTypedMessage<VoColorActionData> kColour{panel_msg::kType, 406};
// The composition group's query, and its first and last buttons (the blend codes); no payload.
inline constexpr VoTypedMessage<VoNoPayload> kCompose{panel_msg::kType, 1000};
inline constexpr VoTypedMessage<VoNoPayload> kComposeFirst{panel_msg::kType, 1001};
inline constexpr VoTypedMessage<VoNoPayload> kComposeLast{panel_msg::kType, 1005};
}  // namespace inner_glow_msg

// What the hilite and the shade brush take and answer on their panel type beside their panels' controls
// (no link reaches them: a direct call does).
namespace stroke_blend_msg {
// Whether the tonal range applies; bool payload.
inline constexpr VoTypedMessage<VoBoolActionData> kUseTonal{panel_msg::kType, 415};
// The opacity; float payload.
inline constexpr VoTypedMessage<VoFloatActionData> kOpacity{panel_msg::kType, 416};
// The light colours; colour-stop list payload.
inline constexpr VoMessage kLightColours{panel_msg::kType, 500};
// The composition group's query; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kCompose{panel_msg::kType, 1000};
}  // namespace stroke_blend_msg

// What the reverie caster tells its panel (integer 0 each) on its panel type.
namespace reverie_msg {
// The cast shows the sections of an undirected or of a directed cast.
inline constexpr VoMessage kUndirected{panel_msg::kType, 401};
inline constexpr VoMessage kDirected{panel_msg::kType, 402};
// An ellipse has its record; also the effect's activation pair.
inline constexpr VoMessage kEllipseReady{panel_msg::kType, 403};
// The cast is not a cut-out, or is one.
inline constexpr VoMessage kNotCutOut{panel_msg::kType, 404};
inline constexpr VoMessage kCutOut{panel_msg::kType, 405};
}  // namespace reverie_msg

// What the selection tools send to the selection layer (its panel type), each recorded as a stroke.
namespace selection_tool_msg {
// A lasso outline, selected with the opacity colour and the anti-alias tolerance;
// point-list-with-modifiers payload.
inline constexpr VoMessage kLasso{effect_panel_msg::kSelection, 5};
// A brush stroke adding to the selection (removing while Alt is held); point-list-with-brush payload.
inline constexpr VoMessage kBrush{effect_panel_msg::kSelection, 6};
// A rectangle; rectangle payload.
inline constexpr VoMessage kRectangle{effect_panel_msg::kSelection, 7};
// A rectangle, linked and not handled; rectangle payload.
inline constexpr VoMessage kRectanglePreview{effect_panel_msg::kSelection, 9};
// A rectangle recorded without a render (the tool's next change renders it), reported unhandled;
// rectangle payload.
inline constexpr VoMessage kRectangleUnrendered{effect_panel_msg::kSelection, 10};
// A magic-wand point, selected by the tolerance; point payload.
inline constexpr VoTypedMessage<VoPointActionData> kWand{effect_panel_msg::kSelection, 11};
// A brush stroke removing from the selection; point-list-with-brush payload.
inline constexpr VoMessage kEraseBrush{effect_panel_msg::kSelection, 12};
// Invert the selection; any payload.
inline constexpr VoMessage kInvert{effect_panel_msg::kSelection, 17};
// A lasso outline as kLasso's; point-list-with-modifiers payload.
inline constexpr VoMessage kLassoAgain{effect_panel_msg::kSelection, 18};
// A brush stroke growing or shrinking the selection by the retract amount; point-list-with-brush payload.
inline constexpr VoMessage kGrowShrinkBrush{effect_panel_msg::kSelection, 23};
// The ellipse, the rounded rectangle inside the rectangle the shape tool spans, selected as a lasso
// outline of their edge; rectangle payload.
inline constexpr VoMessage kEllipse{effect_panel_msg::kSelection, 30};
inline constexpr VoMessage kRoundedRectangle{effect_panel_msg::kSelection, 31};
}  // namespace selection_tool_msg

// The ellipses of an effect, edited by the ellipse tool (its TransformAction in the tool bar files).
namespace ellipse_msg {
inline constexpr VoID kType = FourCC("FOCU");
// The tool's edit of the ellipse list: make sure one is selected, answer the live list; custom payload.
inline constexpr VoMessage kFocus{kType, 114};
// An ellipse added or changed; custom payload.
inline constexpr VoMessage kChange{kType, 115};
// Seen by the effects, acted on by none; any payload.
inline constexpr VoMessage kInert{kType, 116};
}  // namespace ellipse_msg

// The placements (light casters, photo and selection layers) and the push-pin tools that move them.
namespace placement_msg {
inline constexpr VoID kType = FourCC("PSTK");
// The placement list itself, answered to the tools that edit it in place; placements payload.
inline constexpr VoMessage kList{kType, 113};
// The same list, answered to the tools' second request; placements payload.
inline constexpr VoMessage kListAgain{kType, 193};
// The selected placement was changed on the canvas (the lights' tools); placement payload, answered
// with the list.
inline constexpr VoMessage kEdited{kType, 114};
// Add a placement at the point given (the lights' tools); optional point payload.
inline constexpr VoMessage kAdd{kType, 115};
// The placements were changed on the canvas in place: render again; any payload, answered with the list.
inline constexpr VoMessage kChangedInPlace{kType, 914};
// The selected placement was changed on the canvas (the photo layer's tool); placement payload.
inline constexpr VoMessage kPhotoEdited{kType, 214};
// Add a placement at the point given (the photo layer's tool); optional point payload.
inline constexpr VoMessage kPhotoAdd{kType, 215};
// Select the placement of this index; integer payload.
inline constexpr VoTypedMessage<VoInt32ActionData> kSelect{kType, 226};
// The picture of the selected placement, chosen with the image chooser (the photo layer's source tools
// and source button): layer payload, image-source payload, or none when the tool wrote the choice into
// the placement's own source; answered with the list.
inline constexpr VoMessage kPhotoSource{kType, 227};
// Linked by the photo layer, sent by nothing; no payload.
inline constexpr VoTypedMessage<VoNoPayload> kInert{kType, 521};
// The four corners of a placement's perspective, set by the perspective tool and answered to it;
// corners payload.
inline constexpr VoMessage kPerspective{kType, 2260};
}  // namespace placement_msg

// The adornment and overlay layers' placed pictures.
namespace plane_msg {
inline constexpr VoID kType = FourCC("PlaN");
}  // namespace plane_msg

// The effects' activation pairs (VoEffectLayer::SetActivationAction), each sent once after the effect's
// panel is shown: the tool that shapes what the effect renders answers it; no payload.
namespace activation_msg {
// The ellipse tools (mist, hilite, shade brush, inner glow, rainbow).
inline constexpr VoMessage kEllipses{ellipse_msg::kType, 401};
// The placement tools (light caster, fairy dust, the special layers, the placement lights).
inline constexpr VoMessage kPlacements{placement_msg::kType, 401};
// The placed pictures' tool (adornment and overlay layers).
inline constexpr VoMessage kPlanes{plane_msg::kType, 101};
// The spot lights' vector tools (surface light, shader).
inline constexpr VoMessage kSpotLights{panel_msg::kType, 678};
// The haze's and the radial light caster's ellipse tools, told again once an ellipse has its record.
inline constexpr VoMessage kPanelEllipses{panel_msg::kType, 999};
// The mottled background's ellipse tools.
inline constexpr VoMessage kMottled{panel_msg::kType, 987};
// The flare's ellipse tools, told again once a flare has its record.
inline constexpr VoMessage kFlare{effect_panel_msg::kFlare, 988};
}  // namespace activation_msg

// The vector tools' shapes of the light casters and the spot light.
namespace vector_msg {
inline constexpr VoID kToolType = FourCC("TVsn");
// The three-point vector tool changed a shape; custom payload.
inline constexpr VoMessage kTriVectorChanged{kToolType, 7685};
inline constexpr VoID kDoneType = FourCC("VsnD");
// The vector tool changed or deleted a vector; any payload.
inline constexpr VoMessage kVectorChanged{kDoneType, 8023};
}  // namespace vector_msg

// The texture browser's window and tree (app/browser/VoKelTreeDialogContainer); the effects ask it to
// open on their textures.
namespace browser_msg {
inline constexpr VoID kWindowType = FourCC("KeSw");
// The browser window just read, for the container it holds; window payload.
inline constexpr VoMessage kWindow{kWindowType, 4011};
inline constexpr VoID kTreeType = FourCC("KeTr");
// The tree's new root (sent by the browser itself); string payload: the root, or a string pair (with
// "true" to reload) or trip (with the item to start on).
inline constexpr VoTypedMessage<VoStringActionData> kTreeRoot{kTreeType, 4};
// The browser closes; spec payload (the selection) or integer 0.
inline constexpr VoMessage kClosing{kTreeType, 5};
// Open on a folder or category; tree payload, or integer payload (the category).
inline constexpr VoMessage kOpenFolder{kTreeType, 6};
// Open at a start item; start-item payload.
inline constexpr VoMessage kOpenStartItem{kTreeType, 8};
}  // namespace browser_msg

// The adornment layer's picture chooser, answered by the texture browser.
namespace adornment_msg {
inline constexpr VoID kChooserType = FourCC("SspT");
// The file chosen in the browser; spec payload.
inline constexpr VoTypedMessage<VoSpecActionData> kChosen{kChooserType, 1099};
}  // namespace adornment_msg
