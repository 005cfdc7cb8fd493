// The document at the full size of the picture behind the image proxy. While a document works on the
// proxy's reduced copy, what is saved, exported or handed back is a copy of it at full size: the full
// picture in place of its reduced copy, and every layer carried over to the full size (effects rescale
// their shapes; pictures, masks and places follow the ratio, a picture the proxy reduced getting its
// original back). A document read at more than the working size is reduced the same way on opening.
#pragma once

#include <functional>
#include <vector>

#include "document/render/VoRenderRequest.h"
#include "platform/VoSmartPtr.h"

class VoDocument;
class VoLayerScaling;

// A full-size copy of the document when the current proxy holds it as a reduced copy and its full
// picture can be had; null otherwise (the document is then its own full size).
VoSmartPtr<VoDocument> MakeFullSizeDocument(VoDocument& document);

// The full-size pictures a document the current proxy holds as a reduced copy stands for, and its full
// size; false when it holds no such document or its picture cannot be had.
bool FullSizePictures(VoDocument& document, std::vector<VoImagePtr>& originals, VoPoint& full);

// A picture of the full size's geometry (a mask, a selection) as the document edited on the proxy's
// working copy takes it: reduced by the document's ratio; the picture itself otherwise.
VoImagePtr ToWorkingSize(VoDocument& document, const VoImagePtr& picture);

// The document as a file holds it: its full-size copy, or the document itself.
VoSmartPtr<VoDocument> DocumentToStore(VoDocument& document);

// A document just read, before it is shown: with the proxy on and the document larger than the working
// size it becomes its working copy, and the proxy keeps its full-size pictures for saving and export.
// True when it was reduced.
bool ReduceReadDocument(VoDocument& document);

// A change of size (resampling, a new canvas) made where the file's picture is: for a document the
// current proxy holds as a reduced copy, on its full-size copy, which is then reduced again as a read
// document is and taken over by the document in place. False, with nothing changed, when it holds no
// such document, its full picture cannot be had or the change refuses.
bool ChangeFullSize(VoDocument& document, const std::function<bool(VoDocument&)>& change);

// The layer of a copy of the tree at root that stands where layer stands in the tree; null when the
// layer is not below root or the copy differs there.
class VoLayer;
VoLayer* CopiedLayer(const VoLayer& root, const VoLayer* layer, VoLayer& copyRoot);

// The document's sizes, rectangles and cropping carried over by the scaling; the picture's pixel size it
// names (the size read-outs') is left to the caller.
void ScaleDocumentGeometry(VoDocument& document, const VoLayerScaling& scaling, const VoPoint& to);

// Sets out to the picture to write: the active document rendered at full size (the document as shown
// when the proxy holds no larger picture); null when neither can be had.
void RenderFullResolutionComposite(VoImagePtr& out);
