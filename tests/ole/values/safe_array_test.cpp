/*
 * Checks COleSafeArrayValue, a variant that owns a SAFEARRAY, from creation through element
 * access, copying and locking to the ways of giving the array up. Each of those ways must leave
 * the variant empty or its pointer null, as the array could otherwise be freed a second time.
 */
#include <support/testing.h>

#include <corvexwin/ole/safe_array_value.h>
#include <corvexwin/ole/variant_value.h>

using namespace Ryk;

TEST_CASE("vectors have their bounds, and resizing starts them at 0")
{
    const LONG data[] = {10, 20, 30};
    COleSafeArrayValue vector;
    vector.CreateVector(VT_I4, 3, data, 5);
    CHECK(vector.vt == (VT_ARRAY | VT_I4));
    CHECK(vector.GetLBound(1) == 5);
    CHECK(vector.GetUBound(1) == 7);
    CHECK(vector.GetVectorLength() == 3);
    CHECK(vector.GetElemSize() == sizeof(LONG));
    CHECK(vector.GetDim() == 1);

    long index = 6;
    LONG element = 0;
    vector.GetElement(&index, &element);
    CHECK(element == 20);

    vector.ResizeVector(10);
    CHECK(vector.GetLBound(1) == 0);
    CHECK(vector.GetVectorLength() == 10);

    // Index 11 would still be valid had the lower bound stayed at 5, giving 5 to 14; from 0 the
    // last index is 9.
    index = 11;
    CHECK(Test::RaisedResult([&] { vector.GetElement(&index, &element); }) == DISP_E_BADINDEX);
}

TEST_CASE("arrays of several dimensions, and copies that compare equal")
{
    const DWORD counts[] = {2, 3};
    COleSafeArrayValue matrix;
    matrix.Create(VT_R8, 2, counts);
    CHECK(matrix.GetDim() == 2);
    CHECK(matrix.GetUBound(2) == 2);

    long indices[] = {1, 2};
    double value = 2.5;
    matrix.PutElement(indices, &value);
    void* place = nullptr;
    matrix.PtrOfIndex(indices, &place);
    CHECK(*static_cast<double*>(place) == 2.5);

    const COleSafeArrayValue copy(matrix);
    CHECK(copy == matrix);
    CHECK(copy == matrix.parray);
    SAFEARRAY* other = nullptr;
    matrix.CopyTo(&other);
    const COleSafeArrayValue fromArray(other, VT_R8);
    // Destroyed before the comparison, so fromArray has to hold an array of its own.
    SafeArrayDestroy(other);
    CHECK(fromArray == matrix);

    matrix.Lock();
    CHECK(Test::RaisedResult([&] { matrix.Create(VT_I4, 2, counts); }) == DISP_E_ARRAYISLOCKED);
    // A locked array cannot be destroyed, so the lock has to go before matrix ends.
    matrix.Unlock();
}

TEST_CASE("a detached or destroyed array is not freed again")
{
    COleSafeArrayValue vector;
    vector.CreateVector(VT_UI1, 4);
    VARIANT detached = vector.Detach();
    CHECK(vector.vt == VT_EMPTY);
    CHECK(detached.vt == (VT_ARRAY | VT_UI1));
    CHECK(SUCCEEDED(VariantClear(&detached)));

    COleSafeArrayValue destroyed;
    destroyed.CreateVector(VT_I4, 2);
    destroyed.Destroy();
    CHECK(destroyed.vt == VT_EMPTY);
    CHECK(destroyed.parray == nullptr);

    COleSafeArrayValue described;
    described.AllocDescriptor(1);
    // AllocData takes the size from the descriptor, so element size and bounds come first: 3
    // elements of 4 bytes are 12 bytes.
    described.parray->cbElements = sizeof(LONG);
    described.parray->rgsabound[0] = SAFEARRAYBOUND{3, 0};
    described.AllocData();
    described.DestroyData();
    described.DestroyDescriptor();
    CHECK(described.parray == nullptr);

    COleSafeArrayValue zeroed;
    zeroed.CreateVector(VT_I4, 1);
    // This variant still refers to the array once zeroed is empty, and clearing it frees the
    // array.
    VARIANT kept = zeroed;
    CHECK(YexZeroSafeArrayValue(&zeroed) == 0);
    CHECK(zeroed.vt == VT_EMPTY);
    VariantClear(&kept);
}
