#pragma once

namespace kuldar {

class AttributedLabel;
struct WebSites;

// The legal small print under the sign-up screens: where the data is kept, and what the user
// agrees to, with links to the terms, the privacy policy and the children's privacy policy on
// the product's web site.
class LegalSmallPrint {
public:
    // Fills `label`: the sentence of the first screen, or of an educator's or anyone else's
    // sign-up, in white Roboto 13 with the three link texts in Montserrat Bold 13; links white
    // without underline, grey while pressed. Without a product host the texts carry no links.
    static void configureSmallPrintLabelForFirstScreen(AttributedLabel& label, bool firstScreen, bool isEducator,
                                                       const WebSites& sites);
    static void configureSmallPrintLabelForFirstScreen(AttributedLabel& label, bool firstScreen, bool isEducator);
};

}  // namespace kuldar
