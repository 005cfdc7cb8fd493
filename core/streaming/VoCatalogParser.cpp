/*
 * Writes an object as class name, line end, members, line end, leaving out the members when there
 * is no stream.
 */
#include "core/streaming/VoCatalogParser.h"

#include "core/streaming/VoStream.h"

void VoCatalogParser::WriteObject(VoStreamable& object) {
    WriteString(object.ClassName(), nullptr, true);
    NewLine();
    if (stream_) object.WriteTo(*stream_);
    NewLine();
}
