#pragma once
// Run-time class records, for creating an object from its class record alone.

#include "platform/base/CObject.h"
#include "platform/base/Win32Types.h"

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    // 0xFFFF for a class that is not serialised.
    UINT m_wSchema;
    // Null for a class that cannot be created from its record.
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class on the heap, or null.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

#define RUNTIME_CLASS(className) (&className::class##className)

#define DECLARE_DYNAMIC(className)                     \
public:                                                \
    static const CRuntimeClass class##className;       \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(className) \
    DECLARE_DYNAMIC(className)       \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS(className, baseClass, schema, create)                                          \
    const CRuntimeClass className::class##className = {#className, sizeof(className), schema, create,         \
                                                       RUNTIME_CLASS(baseClass)};                             \
    const CRuntimeClass* className::GetRuntimeClass() const { return RUNTIME_CLASS(className); }

#define IMPLEMENT_DYNAMIC(className, baseClass) IMPLEMENT_RUNTIMECLASS(className, baseClass, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(className, baseClass)                      \
    CObject* className::CreateObject() { return new className; }       \
    IMPLEMENT_RUNTIMECLASS(className, baseClass, 0xFFFF, &className::CreateObject)
