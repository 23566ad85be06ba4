/*
 * Adds nothing to its base: a row painter built with the given parent.
 */
#include "cloud_share_manage_delegate.h"

CloudShareManageDelegate::CloudShareManageDelegate(QObject* parent) : CloudManageDelegate(parent) {}
