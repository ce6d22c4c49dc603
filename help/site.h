// The product's web site and support mailbox. Every address the program
// opens is built from these two and a fixed page path (help/web_address.h).
#pragma once

// A reserved example domain until the product has a site of its own.
inline constexpr char kProductSite[] = "https://tolva.example.com/";
inline constexpr char kSupportMailbox[] = "support@tolva.example.com";
