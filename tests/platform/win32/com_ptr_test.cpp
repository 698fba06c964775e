// The owning COM pointer keeps an interface's reference count balanced on
// every path: each test ends with the count back where the fake started
// and no Release beyond the references the pointer was given.
#include "platform/win32/com_ptr.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <unknwn.h>

#include <functional>
#include <utility>

namespace orvik::platform::win32 {
namespace {

// Counts its AddRef and Release calls; starts with the one reference an
// API would hand out.
class CountingUnknown final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    ++add_refs;
    return static_cast<ULONG>(++references);
  }
  ULONG STDMETHODCALLTYPE Release() override {
    ++releases;
    return static_cast<ULONG>(--references);
  }

  int references = 1;
  int add_refs = 0;
  int releases = 0;
};

// Hands out a new reference through an out parameter, as SHGetMalloc does.
HRESULT hand_out(CountingUnknown& object, IUnknown** out) {
  object.AddRef();
  *out = &object;
  return S_OK;
}

TEST(ComPtr, EveryPathBalancesTheReferenceCount) {
  struct Case {
    const char* what;
    // Works on the fake `a` (and `b`, a second object) through ComPtrs
    // that end inside; the caller's own reference stays with the fake.
    std::function<void(CountingUnknown& a, CountingUnknown& b)> use;
    int add_refs_of_a;
    int add_refs_of_b;
  } const cases[] = {
      {"attached, then destroyed",
       [](CountingUnknown& a, CountingUnknown&) {
         a.AddRef();
         ComPtr<IUnknown> p;
         p.attach(&a);
       },
       1, 0},
      {"filled through put(), then destroyed",
       [](CountingUnknown& a, CountingUnknown&) {
         ComPtr<IUnknown> p;
         ASSERT_EQ(hand_out(a, p.put()), S_OK);
         EXPECT_EQ(p.get(), &a);
       },
       1, 0},
      {"put() releases what was held before it is filled again",
       [](CountingUnknown& a, CountingUnknown& b) {
         ComPtr<IUnknown> p;
         hand_out(a, p.put());
         hand_out(b, p.put());
         EXPECT_EQ(a.references, 1);
         EXPECT_EQ(p.get(), &b);
       },
       1, 1},
      {"attach releases what was held",
       [](CountingUnknown& a, CountingUnknown& b) {
         ComPtr<IUnknown> p;
         hand_out(a, p.put());
         b.AddRef();
         p.attach(&b);
         EXPECT_EQ(a.references, 1);
       },
       1, 1},
      {"reset releases once, and a second reset does nothing",
       [](CountingUnknown& a, CountingUnknown&) {
         ComPtr<IUnknown> p;
         hand_out(a, p.put());
         p.reset();
         EXPECT_FALSE(p);
         EXPECT_EQ(a.references, 1);
         p.reset();
       },
       1, 0},
      {"a copy adds a reference and both let go",
       [](CountingUnknown& a, CountingUnknown&) {
         ComPtr<IUnknown> p;
         hand_out(a, p.put());
         const ComPtr<IUnknown> copy(p);
         EXPECT_EQ(a.references, 3);
         EXPECT_EQ(copy.get(), &a);
       },
       2, 0},
      {"copy assignment releases the old object and adds to the new",
       [](CountingUnknown& a, CountingUnknown& b) {
         ComPtr<IUnknown> p;
         ComPtr<IUnknown> q;
         hand_out(a, p.put());
         hand_out(b, q.put());
         q = p;
         EXPECT_EQ(b.references, 1);
         EXPECT_EQ(a.references, 3);
       },
       2, 1},
      {"copy assignment to itself keeps the only reference alive",
       [](CountingUnknown& a, CountingUnknown&) {
         ComPtr<IUnknown> p;
         hand_out(a, p.put());
         const ComPtr<IUnknown>& same = p;
         p = same;
         EXPECT_EQ(a.references, 2);
         EXPECT_EQ(p.get(), &a);
       },
       2, 0},
      {"a move hands the reference over without counting",
       [](CountingUnknown& a, CountingUnknown&) {
         ComPtr<IUnknown> p;
         hand_out(a, p.put());
         ComPtr<IUnknown> moved(std::move(p));
         EXPECT_FALSE(p);
         EXPECT_EQ(moved.get(), &a);
         EXPECT_EQ(a.releases, 0);
       },
       1, 0},
      {"move assignment releases the old object only",
       [](CountingUnknown& a, CountingUnknown& b) {
         ComPtr<IUnknown> p;
         ComPtr<IUnknown> q;
         hand_out(a, p.put());
         hand_out(b, q.put());
         q = std::move(p);
         EXPECT_FALSE(p);
         EXPECT_EQ(b.references, 1);
         EXPECT_EQ(a.references, 2);
       },
       1, 1},
      {"move assignment to itself keeps the reference",
       [](CountingUnknown& a, CountingUnknown&) {
         ComPtr<IUnknown> p;
         hand_out(a, p.put());
         ComPtr<IUnknown>& same = p;
         p = std::move(same);
         EXPECT_EQ(p.get(), &a);
         EXPECT_EQ(a.references, 2);
       },
       1, 0},
      {"an empty pointer, copied, moved and reset, touches nothing",
       [](CountingUnknown&, CountingUnknown&) {
         ComPtr<IUnknown> p;
         ComPtr<IUnknown> copy(p);
         copy = p;
         ComPtr<IUnknown> moved(std::move(copy));
         moved.reset();
         EXPECT_FALSE(moved);
         EXPECT_EQ(p.get(), nullptr);
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingUnknown a;
    CountingUnknown b;
    c.use(a, b);
    EXPECT_EQ(a.references, 1);
    EXPECT_EQ(b.references, 1);
    EXPECT_EQ(a.add_refs, c.add_refs_of_a);
    EXPECT_EQ(a.releases, c.add_refs_of_a);
    EXPECT_EQ(b.add_refs, c.add_refs_of_b);
    EXPECT_EQ(b.releases, c.add_refs_of_b);
  }
}

}  // namespace
}  // namespace orvik::platform::win32
