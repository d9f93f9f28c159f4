#include "richedit_fixture.h"

#include <support/com_rules.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/data_source.h>

using namespace Ryk;
using Test::CRichEditHost;

namespace {

CInterfacePtr<IRichEditOleCallback> CallbackOf(CRichEditView& view)
{
    CInterfacePtr<IRichEditOleCallback> callback;
    REQUIRE(view.QuerySelf(IID_IRichEditOleCallback, callback.ReceiveVoid()) == S_OK);
    return callback;
}

/// A data source that offers the formats, each as a little memory.
class CSource : CNonCopyable {
public:
    explicit CSource(std::initializer_list<CLIPFORMAT> formats) : m_pSource(new COleDataSource)
    {
        for (const CLIPFORMAT format : formats)
            m_pSource->CacheGlobalData(format, ::GlobalAlloc(GMEM_MOVEABLE, 4));
    }
    ~CSource() { m_pSource->ReleaseSelf(); }

    IDataObject* Get() const { return &m_pSource->m_xDataObject; }

private:
    COleDataSource* m_pSource;
};

CLIPFORMAT RichText()
{
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"Rich Text Format"));
}

} // namespace

TEST_CASE("the view's callback keeps the rules of COM")
{
    const CRichEditHost host;
    Test::CheckComRules(&host.View()->m_xRichEditOleCallback,
                        {{IID_IRichEditOleCallback}, {IID_IRichEditOle}});
}

TEST_CASE("a drop chooses its effect by the keys, among the effects that are allowed")
{
    CRichEditHost host;
    const auto callback = CallbackOf(*host.View());
    struct Case {
        BOOL drag;
        DWORD keys;
        DWORD allowed;
        DWORD effect;
    };
    const DWORD copyMove = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    for (const Case& each :
         {Case{TRUE, MK_CONTROL, copyMove, copyMove},
          Case{FALSE, MK_CONTROL | MK_SHIFT, copyMove, copyMove},
          Case{FALSE, MK_CONTROL, copyMove, DROPEFFECT_COPY},
          Case{FALSE, 0, copyMove, DROPEFFECT_MOVE},
          Case{FALSE, 0, DROPEFFECT_COPY, DROPEFFECT_COPY},
          Case{FALSE, MK_CONTROL | MK_SHIFT, DROPEFFECT_LINK | copyMove, DROPEFFECT_LINK}}) {
        CAPTURE(each.keys);
        DWORD effect = each.allowed;
        CHECK(callback->GetDragDropEffect(each.drag, each.keys, &effect) == S_OK);
        CHECK(effect == each.effect);
    }
}

TEST_CASE("the control pastes its own formats, and rich text when the paste leaves it open")
{
    CRichEditHost host;
    const auto callback = CallbackOf(*host.View());
    const CSource rich({RichText(), CF_TEXT});
    const CSource picture({CF_METAFILEPICT});

    CLIPFORMAT format = CF_METAFILEPICT;
    CHECK(callback->QueryAcceptData(picture.Get(), &format, 0, FALSE, nullptr) == S_OK);
    format = CF_TEXT;
    CHECK(callback->QueryAcceptData(picture.Get(), &format, 0, TRUE, nullptr) == S_OK);
    format = 0;
    CHECK(callback->QueryAcceptData(rich.Get(), &format, 0, TRUE, nullptr) == S_OK);
    CHECK(format == RichText());
    format = 0;
    CHECK(callback->QueryAcceptData(picture.Get(), &format, 0, TRUE, nullptr) == S_FALSE);
    CHECK(format == 0);

    CHECK(callback->ContextSensitiveHelp(TRUE) == E_NOTIMPL);
    HMENU menu = nullptr;
    CHECK(callback->GetContextMenu(SEL_TEXT, nullptr, nullptr, &menu) == E_NOTIMPL);
    CHECK(callback->ShowContainerUI(TRUE) == E_FAIL);
}
