#pragma once
// The engine's records turned into the public interface's values.

#include "model/CTextRun.h"
#include "orvanto/Geometry.h"
#include "orvanto/Run.h"
#include "platform/base/Win32Types.h"

orvanto::Rect ConvertRect(const RECT& rect);
orvanto::Run ConvertRun(const CTextRun& run);
COLORREF ConvertColor(orvanto::Color color);
