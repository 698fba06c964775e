/*
 * Checks that the account's name is preferred and that the environment is asked when there is
 * none.
 */
#include "trace/user_name.h"

#include <gtest/gtest.h>

#include "platform/user_account.h"
#include "support/environment_scope.h"

namespace orvik {
namespace {

TEST(CurrentUserName, TheAccountsNameComesFirst) {
  const std::string account = platform::account_user_name();
  ASSERT_FALSE(account.empty());
  // Both variables hold other names, so an answer taken from them would show.
  const testing::EnvironmentScope environment({{"USER", "from-user"}, {"USERNAME", "from-username"}});
  EXPECT_EQ(CurrentUserName(), account);
  EXPECT_EQ(user_name_or_environment("someone"), "someone");
}

// USER comes before USERNAME, and an empty USER counts as a missing one: "" and "bob" give bob.
// With neither set the name is empty.
TEST(CurrentUserName, WithoutAnAccountTheEnvironmentStandsIn) {
  struct Case {
    std::optional<std::string> user;
    std::optional<std::string> username;
    const char* name;
  } const cases[] = {
      {"alice", "bob", "alice"},
      {std::nullopt, "bob", "bob"},
      {"", "bob", "bob"},
      {std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const testing::EnvironmentScope environment({{"USER", c.user}, {"USERNAME", c.username}});
    EXPECT_EQ(user_name_or_environment(""), c.name);
  }
}

}  // namespace
}  // namespace orvik
