// The binary serialization stream over a file: numbers, strings, counts and graphs of objects.
// Its bytes are a file format; all numbers are little-endian.
#pragma once

#include <corvexwin/core/exception.h>
#include <corvexwin/core/string.h>

#include <concepts>
#include <cstring>

namespace Ryk {

class CDocument;
class CFile;
class CMapPtrToPtr;
class CPtrArray;

/// How an archive operation failed.
enum ArchiveCause : int {
    ArchiveNone,
    ArchiveGeneric,
    ArchiveReadOnly,
    ArchiveEndOfFile,
    ArchiveWriteOnly,
    ArchiveBadIndex,
    ArchiveBadClass,
    ArchiveBadSchema,
};

/// Stores or loads through one open file, for one save or load. The file must outlive it.
class YEX_API CArchive : CNonCopyable {
public:
    // Enumerators, so that they need no storage in the library.
    enum : UINT {
        Store = 0x0,
        Load = 0x1,
        /// The destructor leaves buffered bytes unwritten.
        NoFlushOnDelete = 0x2,
        NoSchema = 0xFFFFFFFF,
    };
    enum : int { SmallestBuffer = 128, DefaultBufferSize = 4096 };

    /// A buffer of the caller must hold the size and outlive the archive. Without one, a file
    /// that lends its memory is used in place.
    CArchive(CFile* file, UINT mode, int bufferSize = DefaultBufferSize, void* buffer = nullptr);
    /// Closes, unless NoFlushOnDelete, then aborts. A failing close raises unless an exception
    /// is already on its way.
    ~CArchive() noexcept(false);

    BOOL IsLoading() const noexcept { return (m_nMode & Load) != 0; }
    BOOL IsStoring() const noexcept { return (m_nMode & Load) == 0; }
    CFile* GetFile() const noexcept { return m_pFile; }

    /// Flushes and detaches the file.
    void Close();
    /// Detaches the file without flushing and frees the buffer and the maps.
    void Abort() noexcept;
    /// Storing: writes what is buffered. Loading: moves the file back to the last byte consumed.
    void Flush();
    /// Loading: makes `needed` more bytes available; raises end of file when the file ends first.
    void FillBuffer(UINT needed);

    /// Fewer bytes than asked for mean the end of the data; that raises nothing.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);

    CArchive& operator<<(BYTE value) { return Put(value); }
    CArchive& operator<<(WORD value) { return Put(value); }
    CArchive& operator<<(int value) { return Put(value); }
    CArchive& operator<<(UINT value) { return Put(value); }
    CArchive& operator<<(LONG value) { return Put(value); }
    CArchive& operator<<(DWORD value) { return Put(value); }
    CArchive& operator<<(float value) { return Put(value); }
    CArchive& operator<<(double value);
    CArchive& operator>>(BYTE& value) { return Get(value); }
    CArchive& operator>>(WORD& value) { return Get(value); }
    CArchive& operator>>(int& value) { return Get(value); }
    CArchive& operator>>(UINT& value) { return Get(value); }
    CArchive& operator>>(LONG& value) { return Get(value); }
    CArchive& operator>>(DWORD& value) { return Get(value); }
    CArchive& operator>>(float& value) { return Get(value); }
    CArchive& operator>>(double& value);

    /// Always writes the UTF-16 form; reads 8-bit strings too.
    CArchive& operator<<(const CString& text);
    CArchive& operator>>(CString& text);

    CArchive& operator<<(const CObject* object)
    {
        WriteObject(object);
        return *this;
    }
    CArchive& operator>>(CObject*& object)
    {
        object = ReadObject(nullptr);
        return *this;
    }
    /// Raises bad class when the object is not of that class.
    template <class Class>
    requires std::derived_from<Class, CObject> &&(!std::same_as<Class, CObject>)CArchive&
    operator>>(Class*& object)
    {
        object = static_cast<Class*>(ReadObject(Class::GetThisClass()));
        return *this;
    }

    void WriteCount(DWORD count);
    DWORD ReadCount();

    /// The UTF-16 units alone, without terminator or line end.
    void WriteString(const wchar_t* text);
    /// Reads a line of up to |maximum| units and terminates it, so the buffer needs one more.
    /// A negative maximum keeps the line end. Null when the data has ended.
    wchar_t* ReadString(wchar_t* buffer, int maximum);
    /// The next line without its line feed, NULs included. FALSE when the data has ended.
    BOOL ReadString(CString& line);

    /// Null is allowed.
    void WriteObject(const CObject* object);
    /// The object must be of the required class when one is given. A new object belongs to the
    /// caller; a reference to one read before hands back that same object. Objects nested more
    /// deeply than any real document raise bad index.
    CObject* ReadObject(const CRuntimeClass* required);

    void WriteClass(const CRuntimeClass* runtimeClass);
    /// Gives back an object tag instead of raising, when asked for one.
    CRuntimeClass* ReadClass(const CRuntimeClass* required = nullptr, UINT* schema = nullptr,
                             DWORD* objectTag = nullptr);
    void SerializeClass(const CRuntimeClass* runtimeClass);

    /// The schema found for the object being loaded, once; then NoSchema.
    UINT GetObjectSchema() noexcept;

    /// Numbers an object that the archive does not store itself, so that references to it
    /// become tags. Null only makes sure that the map exists.
    void MapObject(const CObject* object);
    /// Raises bad index when no further index is left.
    void CheckCount();

    /// The document being stored or loaded; the document code sets it.
    CDocument* m_pDocument;
    BOOL m_bForceFlat;
    /// The file lends its own memory as the buffer.
    BOOL m_bDirectBuffer;
    UINT m_nObjectSchema;
    /// The path of the file, for messages.
    CString m_strFileName;

protected:
    UINT m_nMode;
    /// The buffer is not the archive's to free.
    BOOL m_bCallerBuffer;
    int m_nBufferSize;
    CFile* m_pFile;
    BYTE* m_pCurrent;
    /// The end of the data (loading) or of the room (storing).
    BYTE* m_pLimit;
    BYTE* m_pStart;
    UINT m_nMapCount;
    union {
        CPtrArray* m_pLoadArray;
        CMapPtrToPtr* m_pStoreMap;
    };
    CMapPtrToPtr* m_pSchemaMap;
    UINT m_nGrowSize;
    UINT m_nHashSize;

private:
    template <class Value>
    CArchive& Put(Value value)
    {
        if (m_pLimit - m_pCurrent < static_cast<std::ptrdiff_t>(sizeof(Value)) &&
            !MakeRoom(sizeof(Value)))
            return *this;
        std::memcpy(m_pCurrent, &value, sizeof(Value));
        m_pCurrent += sizeof(Value);
        return *this;
    }

    template <class Value>
    CArchive& Get(Value& value)
    {
        if (m_pLimit - m_pCurrent < static_cast<std::ptrdiff_t>(sizeof(Value)) &&
            !MakeData(sizeof(Value))) {
            value = Value{};
            return *this;
        }
        std::memcpy(&value, m_pCurrent, sizeof(Value));
        m_pCurrent += sizeof(Value);
        return *this;
    }

    /// The slow paths of Put and Get: FALSE when the bytes are not there after all.
    bool MakeRoom(UINT bytes);
    bool MakeData(UINT bytes);
    /// Takes the file's read or write window as the buffer.
    void FetchWindow(UINT command);
    void RefillForRead(UINT wanted);

    void ReadUnicodeText(CString& text, DWORD length);
    void ReadAnsiText(CString& text, DWORD length);
    /// FALSE at the end of the data, when a check handler has taken the failure.
    bool ReadUnit(wchar_t& unit);
    /// The buffer form of ReadString, returning the units stored, or -1 when the data had ended.
    int ReadLinePiece(wchar_t* buffer, int maximum);

    bool WriteClassTag(const CRuntimeClass* runtimeClass);
    CRuntimeClass* TakeNewClass(UINT& schema);
    CRuntimeClass* TakeKnownClass(DWORD index, UINT& schema);
    CObject* LoadNewObject(CRuntimeClass* runtimeClass, UINT schema);
    CObject* TakeKnownObject(DWORD tag, const CRuntimeClass* required);
    bool IsLoadedClass(const void* entry) const;

    /// The loaded classes, which the load array holds among the objects.
    CMapPtrToPtr* m_pLoadedClasses;
};

/// Formats the message of an archive failure, which is raised as the check ERR_RYK_ARCHIVE.
class YEX_API CArchiveException : public CException {
    YEX_EXPORTED_CLASS(CArchiveException, CException)

public:
    explicit CArchiveException(int cause = ArchiveNone, const wchar_t* fileName = nullptr);
    ~CArchiveException() override;

    /// An unnamed file is called so in the message.
    BOOL GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext = nullptr) override;

    int m_nCause;
    CString m_strFileName;
};

/// Raises the check ERR_RYK_ARCHIVE with the message of such a failure. Returns only when a
/// check handler takes it.
YEX_API void YexThrowArchiveError(int cause, const wchar_t* fileName = nullptr);

/// Stores or loads the strings in order, as the archive's direction says.
YEX_API void YexSerializeStringElements(CArchive& archive, CString* strings, INT_PTR count);

} // namespace Ryk
