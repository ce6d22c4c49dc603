// The product web site: every page the program opens lies under this address
// and carries the query "?ver=" with the product code and version.
#pragma once

constexpr char kProductSite[] = "https://tolva.example.com/";
constexpr char kProductQuery[] = "?ver=t112";  // product code "t1", version "12"
