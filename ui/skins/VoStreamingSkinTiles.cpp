/*
 * Streams a skin-tile list as a named member, writing the ids in parentheses with commas between
 * them. Reading has two entrances: ParseToken takes the fields of a text token, and Read takes the
 * binary form, doing nothing for a text encoding.
 */
#include "ui/skins/VoStreamingSkinTiles.h"

void VoStreamingSkinTiles::Write(VoStream& stream) {
    if (IsDefault()) return;
    stream.WriteOpen(name_.c_str(), '(');
    const auto& tiles = value_.Members();
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (i) stream.WriteComma();
        stream.WriteID(tiles[i].GetTileID(), nullptr, false);
    }
    stream.WriteClose(')');
}

void VoStreamingSkinTiles::ParseToken(VoParser& parser, const VoString& token) {
    const uint32_t n = VoParser::CountFields(token);
    // Only the tiles that have a field are replaced; those past the last field stay as they were.
    for (uint32_t i = 0; i < n; ++i) {
        const VoString f = vo_members::Field(parser, token, i);
        value_.At(i) = VoSkinMember(VoParser::TokenToID(f));
    }
}

void VoStreamingSkinTiles::Read(VoStream& stream) {
    if (stream.GetParser()->IsTextEncoding()) return;
    // '(' then the ids with ',' between them, then ')'; "()" is an empty list.
    if (!stream.ReadOpen()) return;
    // After the opening, a single remaining byte can only be the closing mark, so no id is read
    // and the list is left alone.
    if (stream.BytesLeft() <= 1) {
        stream.ReadClose();
        return;
    }
    size_t i = 0;
    do {
        // The comma comes before every id but the first, as Write puts it; reading it elsewhere
        // would shift all later ids.
        if (i) stream.ReadComma();
        value_.At(i) = VoSkinMember(stream.ReadID());
        ++i;
    } while (!stream.ReadClose() && !stream.AtEnd());
}
