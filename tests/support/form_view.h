// A record view over a form of a test's resources, whose fields the test gives as one function.
#pragma once

#include <corvexwin/framework/data_exchange.h>

namespace Test {

/// `View` is CRecordView or CDaoRecordView, and `Set` a record set of the kind that it shows.
template <class View, class Set>
class FormView : public View {
    YEX_RUNTIME_CLASS(FormView, View)

public:
    /// Exchanges the form's controls with the set's fields.
    using Fields = void (*)(Ryk::CDataExchange* exchange, Set& set);

    FormView(UINT dialogId, Set* records, Fields fields)
        : View(dialogId), set(records), m_fields(fields)
    {}

    Set* OnGetRecordset() override { return set; }
    void DoDataExchange(Ryk::CDataExchange* exchange) override { m_fields(exchange, *set); }

    Set* set;

private:
    Fields m_fields;
};

} // namespace Test
