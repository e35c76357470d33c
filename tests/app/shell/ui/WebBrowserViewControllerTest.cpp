// The in-app browser's rule for where a navigation goes.
#include "app/shell/ui/WebBrowserViewController.h"
#include "tests/support/NavigationPolicyTable.h"
#include "tests/support/WebEngineTest.h"

namespace kuldar::test {
namespace {

// Each row gives an address, the policy expected for it and whether it is handed to the system.
// Cancel alone doesn't tell the two refusals apart: http and mailto are cancelled with true, while
// file, itms-apps, javascript and data are cancelled with false, so they open nowhere.
TEST(WebBrowserViewControllerTest, HttpsStaysWebAndMailGoToTheSystemTheRestNowhere) {
    useWebEngineOffscreen();
    WebBrowserViewController browser;
    // Plain http differs from https by one letter yet leaves the app, so a rule matching on the
    // prefix "http" would fail the second row.
    expectNavigationPolicies(browser, {
                                          {"https://edu.kuldar.invalid/page", WebNavigationPolicy::Allow, false},
                                          {"http://edu.kuldar.invalid/page", WebNavigationPolicy::Cancel, true},
                                          {"mailto:help@kuldar.invalid", WebNavigationPolicy::Cancel, true},
                                          {"HTTPS://edu.kuldar.invalid/", WebNavigationPolicy::Allow, false},  // schemes read lower-cased
                                          {"file:///etc/passwd", WebNavigationPolicy::Cancel, false},
                                          {"itms-apps://apps.invalid/app", WebNavigationPolicy::Cancel, false},
                                          {"javascript:alert(1)", WebNavigationPolicy::Cancel, false},
                                          {"data:text/html,hi", WebNavigationPolicy::Cancel, false},
                                      });
}

}  // namespace
}  // namespace kuldar::test
