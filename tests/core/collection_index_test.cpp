// The collection's hash index under long runs of adds and removes: every
// key stays reachable, removed keys are gone, order and positions follow
// the insertion order, checked against a plain model. Names, and numbers
// (growing ones are filed without a probe and indexed at the next lookup).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/collection.h"

namespace {

struct Obj {
  int id;
};

void ExpectSame(const clsCollection<Obj>& c, const std::vector<std::pair<std::string, Obj*>>& model) {
  ASSERT_EQ(c.Count(), static_cast<long>(model.size()));
  std::vector<Obj*> values = c.Values();
  ASSERT_EQ(values.size(), model.size());
  for (std::size_t i = 0; i < model.size(); ++i) {
    EXPECT_EQ(values[i], model[i].second);
    EXPECT_EQ(c.Find(model[i].first), model[i].second) << model[i].first;
  }
}

// Adds and removes at random, checked against a plain model. `keyOf`
// makes the key of object n as written and as folded.
template <class KeyOf>
void RandomRun(unsigned seed, int steps, KeyOf keyOf) {
  std::vector<Obj> objs(600);
  for (int i = 0; i < 600; ++i) objs[i].id = i;
  std::mt19937 rng(seed);
  clsCollection<Obj> c;
  std::vector<std::pair<std::string, Obj*>> model;  // live entries in order
  for (int step = 0; step < steps; ++step) {
    const int n = static_cast<int>(rng() % 600);
    const auto [key, folded] = keyOf(n, step);
    const std::string& wanted = folded;  // a lambda may not capture a structured binding before clang 16
    auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == wanted; });
    if (rng() % 3) {
      if (it == model.end()) {
        c.Add(key, &objs[n]);
        model.emplace_back(folded, &objs[n]);
      } else {
        EXPECT_THROW(c.Add(key, &objs[n]), VbError);
      }
    } else if (it != model.end()) {
      c.Remove(key);
      model.erase(it);
      EXPECT_FALSE(c.Contains(folded));
      EXPECT_EQ(c.Find(key), nullptr);
    } else {
      EXPECT_THROW(c.Remove(key), VbError);
    }
    if (step % 97 == 0) {
      ExpectSame(c, model);
      if (!model.empty()) {
        const long at = static_cast<long>(rng() % model.size());
        EXPECT_EQ(c.ItemNr(at + 1), model[static_cast<std::size_t>(at)].second);
      }
    }
  }
  ExpectSame(c, model);
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.Find("k1"), nullptr);
  c.Add("k1", &objs[1]);
  EXPECT_EQ(c.Item("K1"), &objs[1]);
}

TEST(CollectionIndex, RandomAddsAndRemovesMatchAModel) {
  // Names in mixed letter case.
  RandomRun(7, 20000, [](int n, int) {
    return std::pair{(n % 3 ? "K" : "k") + std::to_string(n), "k" + std::to_string(n)};
  });
  // Numbers, mostly growing (filed without a probe) and now and then an
  // older one, a duplicate or a removed one.
  RandomRun(8, 20000, [](int n, int step) {
    const std::string key = std::to_string(step % 5 ? step * 7 + 1 : n);
    return std::pair{key, key};
  });
  // Names of every length up to 20 that differ in one place only, in the
  // middle or at either end.
  RandomRun(10, 20000, [](int n, int) {
    const std::string tail = std::to_string(n % 100) + std::string(static_cast<std::size_t>(n % 7), 'z');
    const std::string head(static_cast<std::size_t>(n / 100), 'a');
    return std::pair{head + "Q" + tail, head + "q" + tail};
  });
  // Numbers first, then also names; a number with a leading zero is a name.
  RandomRun(9, 20000, [](int n, int step) {
    const std::string key = step < 3000 ? std::to_string(step) : (n % 2 ? "0" : "x") + std::to_string(n);
    return std::pair{key, key};
  });
}

}  // namespace
