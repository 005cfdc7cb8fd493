// What the save and export commands share: the remembered save folder, writing one object through a
// streamer into a file that is replaced only by a complete write, the one alert of a failed save, and
// the picture an image export writes.
#pragma once

#include "core/streamers/VoStreamer.h"
#include "document/render/VoRenderRequest.h"

class VoDocument;

// The folder of the last file saved ('ImSa', with its trailing separator); empty without one.
VoString SaveFolderPath();
// Stores the folder of the path, separator kept, as 'ImSa'; without the preference only when create.
void RememberSaveFolder(const VoString& fullPath, bool create);
// Where a save dialog for the document starts: the folder its file or picture came from, or was last
// saved to; the remembered save folder for a document that has none.
VoString SaveStartFolder(const VoDocument& document);
// Adds an empty 'ImSa' when there is none.
void EnsureSaveFolderPreference();
// folder and name with one separator between them (the name alone when the folder is empty).
VoString JoinFolderAndName(const VoString& folder, const VoString& name);

// Writes the object with the streamer to the path, the old file kept unless the write completed.
bool WriteObjectFile(VoStreamer& streamer, VoStreamable* object, const VoString& path, bool textEncoding,
                     const VoSmartPtr<VoStreamingInfo>& info);
// The alert that tells the user a file was not saved (the old one, if any, is still there).
void ReportSaveFailure(const VoString& path);

// The whole document rendered at its size, with the click abort off; null without layers.
VoImagePtr RenderWholeDocument(VoDocument& document);
// The picture an image export writes: the full-size render while the image proxy works on a reduced
// copy, otherwise the document as shown, at its own size.
VoImagePtr ExportPicture(VoDocument& document);
