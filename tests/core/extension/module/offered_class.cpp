// An extension DLL that offers one class to the module that loads it.
#include <corvexwin/core/object.h>

namespace {

class COfferedShape : public Ryk::CObject {
    YEX_SERIAL_CLASS(COfferedShape, CObject, 1)

public:
    COfferedShape() = default;
};

} // namespace

extern "C" __declspec(dllexport) Ryk::CRuntimeClass* OfferedClass()
{
    return COfferedShape::GetThisClass();
}
