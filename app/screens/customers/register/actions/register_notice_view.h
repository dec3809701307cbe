#pragma once

#include "screens/customers/register/actions/register_notice.h"

class QWidget;

// Shows one of the register's notices as a floating message over `page`.
void showRegisterNotice(QWidget* page, const RegisterNotice& notice);
