// The Bezier tool's editing modes: what a press can hit and what it does there. Streamed as the letter.
#pragma once

enum class VoBezierMode : char {
    Create = 'C',
    Move = 'M',
    Freehand = 'F',
    ConvertPoint = 'P',
    AddPoint = 'A',
    DeletePoint = 'D',
    SelectCurve = 'S',
    EraseCurve = 'E',
    Ellipse = 'R',
};
