#pragma once
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/table_loader.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "shell/global.h"

namespace rr::test {

// Each test runs on an engine of its own (so with no tables loaded and English) and no
// scripted random values.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::ClearScript(); }
  void TearDown() override { Random::ClearScript(); }
  // Between the cases of one test: no tables, English, no scripted values.
  static void Reset() {
    Global::config_datas.clear();
    Global::langID = 2;
    Random::ClearScript();
  }
  Engine engine_;

  // Loads table `typeName` from JSON text written in the test.
  static bool Load(std::string_view typeName, std::string_view json) {
    TableJson parsed = TableJson::parse(json);
    return LoadTable(typeName, &parsed);
  }
  template <class T>
  static T& Loaded(std::string_view json) {
    Load(T::kTypeName, json);
    T* table = Global::GetData<T>();
    if (!table) throw std::runtime_error("table not loaded");
    return *table;
  }
};

}  // namespace rr::test
