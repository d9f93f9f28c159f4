#include "canvas.h"

#include <corvexwin/core/exception.h>

#include <string>

using namespace Ryk;

namespace {

/// Records the changes that reach it through the virtual operations, and makes them.
class CRecordingDC : public CDC {
public:
    std::vector<std::string> calls;
    bool failOnMapMode = false;

    int SaveDC() override
    {
        calls.push_back("SaveDC");
        return CDC::SaveDC();
    }
    BOOL RestoreDC(int savedId) override
    {
        calls.push_back("RestoreDC " + std::to_string(savedId));
        return CDC::RestoreDC(savedId);
    }
    int SetMapMode(int mode) override
    {
        if (failOnMapMode)
            throw new CException;
        calls.push_back("SetMapMode " + std::to_string(mode));
        return CDC::SetMapMode(mode);
    }
    COLORREF SetBkColor(COLORREF colour) override
    {
        calls.push_back("SetBkColor " + std::to_string(colour));
        return CDC::SetBkColor(colour);
    }
    Cvx::CSize SetWindowExt(int cx, int cy) override
    {
        calls.push_back("SetWindowExt " + std::to_string(cx) + " " + std::to_string(cy));
        return CDC::SetWindowExt(cx, cy);
    }
    Cvx::CPoint SetViewportOrg(int x, int y) override
    {
        calls.push_back("SetViewportOrg " + std::to_string(x) + " " + std::to_string(y));
        return CDC::SetViewportOrg(x, y);
    }
    Cvx::CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override
    {
        calls.push_back("ScaleViewportExt " + std::to_string(xNum) + " " + std::to_string(xDenom) +
                        " " + std::to_string(yNum) + " " + std::to_string(yDenom));
        return CDC::ScaleViewportExt(xNum, xDenom, yNum, yDenom);
    }
    CGdiObject* SelectObject(CGdiObject* object) override
    {
        calls.push_back(GetObjectType(object->GetSafeHandle()) == OBJ_FONT ? "SelectObject font"
                                                                           : "SelectObject");
        return CDC::SelectObject(object);
    }
};

using COwnedMetafile = COwnedHandle<HMETAFILE, ::DeleteMetaFile>;

COwnedMetafile RecordMetafile()
{
    const HDC recorder = CreateMetaFileW(nullptr);
    REQUIRE(recorder);
    MoveToEx(recorder, 0, 0, nullptr);
    LineTo(recorder, 10, 10);
    SaveDC(recorder);
    SetMapMode(recorder, MM_ANISOTROPIC);
    SetWindowExtEx(recorder, -300, 200, nullptr);
    SetViewportOrgEx(recorder, 4, -5, nullptr);
    ScaleViewportExtEx(recorder, 1, 2, 3, 4, nullptr);
    SetBkColor(recorder, RGB(1, 2, 3));
    const HFONT font =
        CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    SelectObject(recorder, font);
    RestoreDC(recorder, -1);
    COwnedMetafile metafile(CloseMetaFile(recorder));
    DeleteObject(font);
    return metafile;
}

/// A metafile of header and records given as 16-bit words, with room for one object.
COwnedMetafile MetafileOf(std::vector<WORD> records)
{
    constexpr WORD headerWords = 9;
    const std::vector<WORD> endOfFile = {3, 0, 0};
    records.insert(records.end(), endOfFile.begin(), endOfFile.end());
    const DWORD totalWords = headerWords + records.size();
    std::vector<WORD> words = {1,  headerWords, 0x300, LOWORD(totalWords), HIWORD(totalWords), 1,
                               32, 0,           0};
    words.insert(words.end(), records.begin(), records.end());
    return COwnedMetafile(SetMetaFileBitsEx(words.size() * sizeof(WORD),
                                            reinterpret_cast<const BYTE*>(words.data())));
}

} // namespace

TEST_CASE("a metafile played into a DC shows it every change of mapping and attributes")
{
    Test::Canvas canvas;
    CRecordingDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    const COwnedMetafile metafile = RecordMetafile();

    CHECK(dc.PlayMetaFile(metafile.Get()));
    CHECK(dc.calls == std::vector<std::string>{
                          "SaveDC",
                          "SetMapMode 8",
                          "SetWindowExt -300 200",
                          "SetViewportOrg 4 -5",
                          "ScaleViewportExt 1 2 3 4",
                          "SetBkColor 197121",
                          "SelectObject font",
                          "RestoreDC -1",
                      });
    CHECK(canvas.Pixel(5, 5) != Test::White);
    dc.Detach();
    CGdiObject::DeleteTempMap();
}

TEST_CASE("a metafile played into a metafile DC is copied whole")
{
    CRecordingDC dc;
    REQUIRE(dc.Attach(CreateMetaFileW(nullptr)));
    const COwnedMetafile metafile = RecordMetafile();

    CHECK(dc.PlayMetaFile(metafile.Get()));
    CHECK(dc.calls.empty());
    const COwnedMetafile copy(CloseMetaFile(dc.Detach()));
    CHECK(GetMetaFileBitsEx(copy.Get(), 0, nullptr) >=
          GetMetaFileBitsEx(metafile.Get(), 0, nullptr));
}

TEST_CASE("records too short for their parameters, or naming no object, are passed over")
{
    Test::Canvas canvas;
    CRecordingDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    const COwnedMetafile metafile = MetafileOf({
        3, 0, 0x0103,         // set map mode, without its mode
        4, 0, 0x0201, 0x0102, // background colour with half its colour
        4, 0, 0x012D, 7,      // select object 7 of 1
        4, 0, 0x0103, 6,      // set map mode 6
        5, 0, 0x0201, 0x0201, 0x0003,
    });
    REQUIRE(metafile.Get());

    CHECK(dc.PlayMetaFile(metafile.Get()));
    CHECK(dc.calls == std::vector<std::string>{"SetMapMode 6", "SetBkColor 197121"});
    dc.Detach();
}

TEST_CASE("an exception in a played record stops the playing and reaches the caller")
{
    Test::Canvas canvas;
    CRecordingDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    dc.failOnMapMode = true;
    const COwnedMetafile metafile = RecordMetafile();

    const auto raised = Test::Raised<CException>([&] { dc.PlayMetaFile(metafile.Get()); });
    CHECK(raised);
    CHECK(dc.calls == std::vector<std::string>{"SaveDC"});
    dc.Detach();
}
